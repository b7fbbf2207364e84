#include "host/sdl/window_canvas.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <string_view>

namespace {

// --- SDL's surface of the whole window ---

class SurfaceCanvas : public WindowCanvas {
 public:
  explicit SurfaceCanvas(SDL_Window* window) : window_(window) {}

  void size(int& width, int& height) override {
    const SDL_Surface* surface = SDL_GetWindowSurface(window_);
    width = surface ? surface->w : 0;
    height = surface ? surface->h : 0;
  }

  void draw(const std::vector<PictureScaler::Rect>& parts, const Painter& paint) override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->format->BytesPerPixel != 4 || parts.empty()) return;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const int pitch = surface->pitch / 4;
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    std::vector<SDL_Rect> rects;
    for (const PictureScaler::Rect& r : parts) {
      paint(r, pixels + static_cast<std::ptrdiff_t>(r.y) * pitch + r.x, pitch);
      rects.push_back({r.x, r.y, r.w, r.h});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }

  std::uint32_t pixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const override {
    const SDL_Surface* surface = SDL_GetWindowSurface(window_);
    return surface ? SDL_MapRGB(surface->format, red, green, blue) : 0;
  }

 private:
  SDL_Window* window_;
};

// --- bands of an image shared with the X server ---

// The shift of a channel whose mask is 8 bits on a byte's boundary; -1 for any other mask.
int ByteShift(unsigned long mask) {
  const int shift = std::countr_zero(mask);
  return (mask >> shift) == 0xFF && shift % 8 == 0 ? shift : -1;
}

bool shmAttachFailed = false;
int NoteShmAttachFailure(Display* /*display*/, XErrorEvent* /*event*/) {
  shmAttachFailed = true;
  return 0;
}

class X11Canvas : public WindowCanvas {
 public:
  // Rows of a band: a full redraw of a 4K screen is some thirty puts.
  static constexpr int kBandRows = 64;

  X11Canvas(SDL_Window* window, Display* display, ::Window xwindow, Visual* visual, int depth)
      : window_(window),
        display_(display),
        xwindow_(xwindow),
        visual_(visual),
        depth_(depth),
        gc_(XCreateGC(display, xwindow, 0, nullptr)),
        shifts_{ByteShift(visual->red_mask), ByteShift(visual->green_mask),
                ByteShift(visual->blue_mask)} {
    // What the window shows before it is drawn (and in the bars, were they not drawn) is
    // black, not whatever was on the screen.
    XSetWindowBackground(display, xwindow, 0);
  }
  ~X11Canvas() override {
    freeImage();
    XFreeGC(display_, gc_);
  }
  X11Canvas(const X11Canvas&) = delete;
  X11Canvas& operator=(const X11Canvas&) = delete;

  bool suits() const {
    return shifts_[0] >= 0 && shifts_[1] >= 0 && shifts_[2] >= 0 && depth_ >= 24;
  }

  void size(int& width, int& height) override { SDL_GetWindowSize(window_, &width, &height); }

  void draw(const std::vector<PictureScaler::Rect>& parts, const Painter& paint) override {
    for (const PictureScaler::Rect& part : parts) {
      if (part.empty() || !imageFor(part.w)) continue;
      const int pitch = image_->bytes_per_line / 4;
      auto* pixels = reinterpret_cast<std::uint32_t*>(image_->data);
      for (int y = part.y; y < part.y + part.h; y += kBandRows) {
        const PictureScaler::Rect band{part.x, y, part.w, std::min(kBandRows, part.y + part.h - y)};
        paint(band, pixels, pitch);
        put(band);
      }
    }
    XFlush(display_);
  }

  std::uint32_t pixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const override {
    return static_cast<std::uint32_t>(red) << shifts_[0] |
           static_cast<std::uint32_t>(green) << shifts_[1] |
           static_cast<std::uint32_t>(blue) << shifts_[2];
  }

 private:
  // The server has read a shared band before it is painted again.
  void put(const PictureScaler::Rect& band) {
    if (shared_) {
      XShmPutImage(display_, xwindow_, gc_, image_, 0, 0, band.x, band.y,
                   static_cast<unsigned>(band.w), static_cast<unsigned>(band.h), False);
      XSync(display_, False);
    } else {
      XPutImage(display_, xwindow_, gc_, image_, 0, 0, band.x, band.y,
                static_cast<unsigned>(band.w), static_cast<unsigned>(band.h));
    }
  }

  // An image of at least width pixels a row: shared with the server where it can be (a
  // display on this machine), else in this process's memory.
  bool imageFor(int width) {
    if (image_ && image_->width >= width) return true;
    freeImage();
    if (XShmQueryExtension(display_) && makeSharedImage(width)) return true;
    image_ = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                          static_cast<unsigned>(width), kBandRows, 32, 0);
    if (!image_) return false;
    image_->data = static_cast<char*>(
        std::calloc(static_cast<std::size_t>(image_->bytes_per_line) * kBandRows, 1));
    if (image_->bits_per_pixel == 32 && image_->data) return true;
    freeImage();
    return false;
  }

  bool makeSharedImage(int width) {
    image_ = XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr,
                             &shm_, static_cast<unsigned>(width), kBandRows);
    if (!image_ || image_->bits_per_pixel != 32) {
      freeImage();
      return false;
    }
    shm_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * kBandRows,
                        IPC_CREAT | 0600);
    void* memory = shm_.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(shm_.shmid, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
      if (shm_.shmid >= 0) shmctl(shm_.shmid, IPC_RMID, nullptr);
      freeImage();
      return false;
    }
    shm_.shmaddr = image_->data = static_cast<char*>(memory);
    shm_.readOnly = False;
    // A server that cannot reach this memory refuses it with an error of its own.
    shmAttachFailed = false;
    const XErrorHandler previous = XSetErrorHandler(&NoteShmAttachFailure);
    XShmAttach(display_, &shm_);
    XSync(display_, False);
    XSetErrorHandler(previous);
    shmctl(shm_.shmid, IPC_RMID, nullptr);  // gone once both sides let go of it
    shared_ = !shmAttachFailed;
    if (!shared_) freeImage();
    return shared_;
  }

  void freeImage() {
    if (!image_) return;
    if (shm_.shmaddr) {
      if (shared_) XShmDetach(display_, &shm_);
      shmdt(shm_.shmaddr);
      image_->data = nullptr;
    }
    XDestroyImage(image_);  // frees the memory of an image that is not shared
    image_ = nullptr;
    shm_ = {};
    shared_ = false;
  }

  SDL_Window* window_;
  Display* display_;
  ::Window xwindow_;
  Visual* visual_;
  int depth_;
  GC gc_;
  int shifts_[3];
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
  bool shared_ = false;
};

}  // namespace

std::unique_ptr<WindowCanvas> MakeX11Canvas(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return nullptr;
  // Pixels made of red, green and blue parts, as SDL's own surface takes them too (an X
  // server without a GPU may give its windows DirectColor visuals).
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) ||
      (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor))
    return nullptr;
  auto canvas = std::make_unique<X11Canvas>(window, info.info.x11.display, info.info.x11.window,
                                            attributes.visual, attributes.depth);
  if (!canvas->suits()) return nullptr;
  return canvas;
}

std::unique_ptr<WindowCanvas> MakeSurfaceCanvas(SDL_Window* window, std::string* error) {
  const SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  if (surface->format->BytesPerPixel != 4) {
    if (error) *error = "the display's pixels are not 32-bit";
    return nullptr;
  }
  return std::make_unique<SurfaceCanvas>(window);
}
