#pragma once
// Screen: size and density of the drawing surface. The window keeps it current; headless
// runs keep the default 1280x720 so that screen-space maths works the same everywhere.

namespace platform {

class Screen {
  public:
    static int Width() { return width; }
    static int Height() { return height; }
    static float Dpi() { return dpi; }
    static void Set(int w, int h, float d = 96.0f) {
        width = w > 0 ? w : 1;
        height = h > 0 ? h : 1;
        dpi = d > 0 ? d : 96.0f;
    }

  private:
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 96.0f;
};

} // namespace platform
