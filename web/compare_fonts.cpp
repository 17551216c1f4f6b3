// compare-fonts FULL CUT CODE_POINTS SIZE...: proves that a cut font draws
// every character of CODE_POINTS (a file of hexadecimal code points, one a
// line) exactly as the full font does: the same metrics and the same pixels,
// drawn the way the game draws text (no anti-aliasing, monochrome hinting, no
// kerning), at each SIZE in pixels, plain and bold. Prints what differs and
// exits 1 on any difference. The browser build (scripts/web.sh) runs it on
// the fonts it cuts; built there with the system's compiler and SDL2_ttf.
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Drawn {
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
    bool has_metrics = false;
    int w = 0, h = 0;
    std::vector<unsigned char> ink;  // 1 where a pixel is drawn
};

Drawn draw(TTF_Font* font, char32_t c) {
    Drawn d;
    d.has_metrics = TTF_GlyphMetrics32(font, c, &d.min_x, &d.max_x, &d.min_y, &d.max_y, &d.advance) == 0;
    const SDL_Color white{255, 255, 255, 255};
    if (SDL_Surface* s = TTF_RenderGlyph32_Solid(font, c, white)) {
        d.w = s->w;
        d.h = s->h;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const unsigned char*>(s->pixels) + static_cast<long>(y) * s->pitch;
            for (int x = 0; x < s->w; ++x) d.ink.push_back(row[x] != 0);
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    return d;
}

bool same(const Drawn& a, const Drawn& b) {
    return a.has_metrics == b.has_metrics && a.min_x == b.min_x && a.max_x == b.max_x && a.min_y == b.min_y &&
           a.max_y == b.max_y && a.advance == b.advance && a.w == b.w && a.h == b.h && a.ink == b.ink;
}

TTF_Font* open(const char* file, int size, bool bold) {
    TTF_Font* f = TTF_OpenFont(file, size);
    if (!f) {
        std::fprintf(stderr, "compare-fonts: %s: %s\n", file, TTF_GetError());
        std::exit(2);
    }
    TTF_SetFontKerning(f, 0);
    TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontHinting(f, TTF_HINTING_MONO);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: compare-fonts FULL CUT CODE_POINTS SIZE...\n");
        return 2;
    }
    std::vector<char32_t> points;
    std::ifstream list(argv[3]);
    for (std::string line; std::getline(list, line);) {
        if (!line.empty()) points.push_back(static_cast<char32_t>(std::stoul(line, nullptr, 16)));
    }
    if (points.empty() || TTF_Init() != 0) {
        std::fprintf(stderr, "compare-fonts: no code points in %s, or no font renderer\n", argv[3]);
        return 2;
    }
    long differ = 0, compared = 0;
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        for (bool bold : {false, true}) {
            TTF_Font* full = open(argv[1], size, bold);
            TTF_Font* cut = open(argv[2], size, bold);
            if (TTF_FontHeight(full) != TTF_FontHeight(cut) || TTF_FontAscent(full) != TTF_FontAscent(cut)) {
                std::fprintf(stderr, "compare-fonts: %s at %d px: the line's height or ascent differs\n", argv[2],
                             size);
                ++differ;
            }
            for (char32_t c : points) {
                ++compared;
                if (!same(draw(full, c), draw(cut, c))) {
                    if (++differ <= 20) {
                        std::fprintf(stderr, "compare-fonts: %s at %d px%s: U+%04X differs\n", argv[2], size,
                                     bold ? " bold" : "", static_cast<unsigned>(c));
                    }
                }
            }
            TTF_CloseFont(full);
            TTF_CloseFont(cut);
        }
    }
    std::printf("%s: %ld glyphs drawn as the full font draws them, %ld differ\n", argv[2], compared - differ, differ);
    return differ == 0 ? 0 : 1;
}
