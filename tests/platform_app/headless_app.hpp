/*
 * Gives a test an application on a headless backend, with an 800x600 form already set as its main
 * form and a log for handlers to append to.
 */
#pragma once
// A headless application with a small main form, built in each test.
#include <memory>
#include <string>
#include <vector>

#include "platform/window/application.hpp"
#include "platform/window/headless_backend.hpp"

struct HeadlessApp {
    HeadlessApp() : app(std::make_unique<platform::HeadlessBackend>()) {
        backend = static_cast<platform::HeadlessBackend*>(&app.backend());
        form.client_width = 800;
        form.client_height = 600;
        form.color = 0x101010;
        app.set_main_form(form);
    }
    void wait(std::uint64_t ms) { platform::advance_clock(app, *backend, ms); }
    std::uint64_t now() const { return backend->clock_ms; }

    platform::Application app;
    // Owned by app; valid only as long as app lives.
    platform::HeadlessBackend* backend = nullptr;
    platform::Form form{"Form"};
    std::vector<std::string> log;
};
