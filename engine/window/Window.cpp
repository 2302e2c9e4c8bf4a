/*
 * Opens an SDL window with an OpenGL 3.3 context and runs a world in it. Open sets up SDL, the
 * window and context, SDL_ttf, the text cache and the renderer in that order, and a failure
 * returns null with the reason in error. Run then repeats events, world step and drawing and, in
 * real time, sleeps until the next frame is due. Impl owns the resources and releases them in
 * reverse order.
 */
#include "engine/window/Window.h"

#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/window/TextCache.h"
#include "engine/window/WindowInput.h"
#include "engine/window/WindowRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <chrono>
#include <thread>

namespace engine {

namespace {

// Behind the clock by more than this, the pace starts again from now instead of running
// the missed frames in a burst.
constexpr std::chrono::milliseconds kMaxLag{250};
constexpr int kOpenAttempts = 3;

} // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool ttf = false;
    std::unique_ptr<TextCache> text;
    std::unique_ptr<WindowRenderer> renderer;
    WindowInput input{720};
    int width = 0;
    int height = 0;

    // The order matters: the frame reader holds a raw pointer to the renderer, the renderer was
    // given the text cache, and the cache closes fonts and deletes textures, which needs SDL_ttf
    // and the context. The checks let this run on a half-built Impl when Open fails partway.
    ~Impl() {
        ScreenCapture::SetFrameReader({});
        renderer.reset();
        text.reset();
        if (ttf) {
            TTF_Quit();
        }
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }

    // Drawing uses the size in pixels, while input gets the height in SDL's window coordinates;
    // the two can differ on scaled displays. The minimum of 1 keeps a zero drawable size from
    // reaching the renderer and Screen.
    void ReadSize() {
        SDL_GL_GetDrawableSize(window, &width, &height);
        width = std::max(1, width);
        height = std::max(1, height);
        int windowHeight = 0;
        SDL_GetWindowSize(window, nullptr, &windowHeight);
        input.SetWindowHeight(windowHeight);
    }
};

std::unique_ptr<Window> Window::Open(const Settings& settings, std::string& error) {
    // An X server may refuse a connection for a moment (one closing as this one opens): a
    // few tries before the display counts as missing.
    bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    // Makes up to two more tries, 100 ms apart, so a missing display adds about 200 ms of waiting.
    for (int attempt = 1; !started && attempt < kOpenAttempts; ++attempt) {
        SDL_Delay(100);
        started = SDL_Init(SDL_INIT_VIDEO) == 0;
    }
    if (!started) {
        error = std::string("no display to open a window on (") + SDL_GetError() +
                "); set DISPLAY, or run headless without --window";
        SDL_Quit();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (settings.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (impl->window == nullptr) {
        // The message is copied before the return, because destroying impl shuts SDL down.
        error = std::string("the window could not be made (") + SDL_GetError() + ")";
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    // epoxy_gl_version needs a current context, which SDL_GL_CreateContext provides, so the null
    // test comes first. It reports 3.3 as 33.
    if (impl->context == nullptr || epoxy_gl_version() < 33) {
        error = std::string("no OpenGL 3.3 core context (") +
                (impl->context == nullptr ? SDL_GetError() : "the driver offers less") +
                "); install libgl1-mesa-dri or a GL 3.3 driver";
        return nullptr;
    }
    // The frames are paced by the game's clock, not the display's.
    SDL_GL_SetSwapInterval(0);
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf does not start (") + TTF_GetError() + ")";
        return nullptr;
    }
    impl->ttf = true;
    impl->text = TextCache::Open(error);
    if (!impl->text) {
        return nullptr;
    }
    impl->renderer = std::make_unique<WindowRenderer>(*impl->text);
    impl->ReadSize();
    // Moving impl into the Window does not move the renderer it owns, so the captured pointer
    // holds until ~Impl clears the reader.
    WindowRenderer* renderer = impl->renderer.get();
    ScreenCapture::SetFrameReader(
        [renderer](int& width, int& height, std::vector<Color32>& pixels) {
            return renderer->ReadFrame(width, height, pixels);
        });
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() = default;

int Window::width() const {
    return impl_->width;
}

int Window::height() const {
    return impl_->height;
}

// Empties the event queue and returns false if a quit was among the events; those queued after it
// are still handled.
bool Window::PumpEvents(World& world) {
    // The screen the world lays out against is the window's (a world made after the window
    // opened starts from the default size).
    if (Screen::width() != impl_->width || Screen::height() != impl_->height) {
        Screen::SetResolution(impl_->width, impl_->height, false);
    }
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (impl_->input.Handle(event)) {
        case WindowInput::Outcome::Quit:
            open = false;
            break;
        case WindowInput::Outcome::FocusGained:
            world.SendApplicationFocus(true);
            break;
        case WindowInput::Outcome::FocusLost:
            world.SendApplicationFocus(false);
            break;
        // A minimised window is an app sent to the background.
        case WindowInput::Outcome::Minimized:
            world.SendApplicationPause(true);
            break;
        case WindowInput::Outcome::Restored:
            world.SendApplicationPause(false);
            break;
        case WindowInput::Outcome::Resized:
            impl_->ReadSize();
            // The canvases lay out against the new size at the next frame start, once.
            Screen::SetResolution(impl_->width, impl_->height, false);
            break;
        case WindowInput::Outcome::None:
            break;
        }
    }
    return open;
}

void Window::DrawFrame() {
    impl_->renderer->Draw(impl_->width, impl_->height);
    impl_->renderer->Present(impl_->width, impl_->height);
    SDL_GL_SwapWindow(impl_->window);
}

void Window::Finish() {
    // Blocks until GL has completed the commands issued so far.
    glFinish();
}

bool Window::Run(World& world, const RunSettings& settings) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(world.settings().frameTime));
    // The small margin stops rounding in the summed time from adding a step: with 0.02 s steps
    // over 1 s, a total of 0.9999999999 after 50 steps already counts as the end.
    const double end = world.time().unscaledTime + settings.seconds - 1e-6;
    auto next = Clock::now();
    while (world.time().unscaledTime < end && !world.quitRequested()) {
        if (!PumpEvents(world)) {
            // Closing the window quits as any exit does.
            world.RequestQuit();
            break;
        }
        world.Step();
        DrawFrame();
        if (settings.realTime) {
            // Counting from the due time, not from now, keeps the average rate. With 20 ms frames,
            // one that takes 100 ms leaves the pace 80 ms behind and the next ones skip the sleep
            // to catch up; a 400 ms stall is 380 ms behind, over kMaxLag, and restarts the pace.
            next += frame;
            const auto now = Clock::now();
            if (next > now) {
                std::this_thread::sleep_until(next);
            } else if (now - next > kMaxLag) {
                next = now;
            }
        }
    }
    // Reached after an early quit as well as after the full time, so closing the window still
    // takes the screenshot. The capture's result becomes the return value.
    if (settings.screenshot.empty()) {
        return true;
    }
    return ScreenCapture::CaptureScreenshot(settings.screenshot);
}

} // namespace engine
