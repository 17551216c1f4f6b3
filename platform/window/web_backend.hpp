#pragma once
// The web window backend: the game's picture on the page's canvas, drawn with
// putImageData of the part that changed, presents paced by the browser's
// animation frames, the event wait a promise that input wakes (Emscripten's
// EM_JS and EM_ASYNC_JS, no SDL). The page
// (web/page/quorvale-page.js) owns the canvas, turns the browser's input into
// the events this backend hands to the application, and shows errors, the
// title and the cursor. Built only for WebAssembly (Emscripten, -sASYNCIFY).
//
// Of Backend it implements: the clock, the window, present and
// present_parts (platform/window/canvas_picture.hpp), the caption, both full
// screens (the page's), the cursor, error dialogs drawn in the canvas and
// told to the page, show_error and pump_events. Left at Backend's defaults:
// window sizes
// (the page sizes the canvas), quit_waiting (the page's input arrives only
// while the game waits).
#include <memory>

#include "platform/window/application.hpp"

namespace platform {

std::unique_ptr<Backend> make_web_backend();

}  // namespace platform
