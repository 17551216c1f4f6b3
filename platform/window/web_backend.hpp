#pragma once
// The web window backend: the game's picture on the page's canvas, drawn with
// putImageData of the part that changed, presents paced by the browser's
// animation frames, the event wait a promise that input wakes (Emscripten's
// EM_JS and EM_ASYNC_JS, no SDL). The page
// (web/page/quorvale-page.js) owns the canvas, turns the browser's input into
// the events this backend hands to the application, and shows errors, the
// title and the cursor. Built only for WebAssembly (Emscripten, -sASYNCIFY).
#include <memory>

#include "platform/window/application.hpp"

namespace platform {

std::unique_ptr<Backend> make_web_backend();

}  // namespace platform
