/*
 * Draws frames through OpenGL 3.3. The constructor links two shader programs, sets up one vertex
 * array and buffer, and makes eight samplers; Resize then gives the scene target and the kept
 * picture textures of the back buffer's size. Submit walks a frame list's runs and uploads every
 * vertex between the first and last drawing run once. It scissors each target to the region that
 * changed and, through Apply and Bound, sets only the state that differs between draws. Draws of
 * the kept picture that amount to pixel copies become blits in CopyKept, and Present records each
 * frame's changed rectangle so BackRegion can widen the next partial frame by what an older back
 * buffer lacks.
 */
#include "engine/platform/GLDevice.h"

#include "engine/core/Diag.h"

#include <SDL.h>
#define EGL_NO_X11
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Maps pixel coordinates to clip space with y turned over: x from 0 to uSize.x goes to -1..1, and
// y 0 (the top) goes to +1; with uSize 800x600, point (400, 150) lands at (0, 0.5).
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUV;
uniform vec2 uSize;
uniform float uPointSize;
out vec4 vColor;
out vec2 vUV;
void main() {
    gl_Position = vec4(aPos.x / uSize.x * 2.0 - 1.0, 1.0 - aPos.y / uSize.y * 2.0, 0.0, 1.0);
    gl_PointSize = uPointSize;
    vColor = aColor;
    vUV = aUV;
}
)";

// Points read their texture through gl_PointCoord, and uFlip turns y over for textures stored
// bottom row first. Mode 1 adds the vertex colour to the texel, clamped to 1, while mode 0
// multiplies them; an untextured draw takes white as its texel, so it shows the vertex colour
// alone.
const char* kFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUV;
uniform sampler2D uTex;
uniform int uMode;
uniform int uTextured;
uniform int uPoints;
uniform int uFlip;
out vec4 outColor;
void main() {
    vec2 uv = uPoints == 1 ? gl_PointCoord : vUV;
    if (uFlip == 1) uv.y = 1.0 - uv.y;
    vec4 t = uTextured == 1 ? texture(uTex, uv) : vec4(1.0);
    if (uMode == 1) outColor = vec4(min(t.rgb + vColor.rgb, vec3(1.0)), t.a * vColor.a);
    else outColor = t * vColor;
}
)";

// The kept picture scaled in place of the scene: one texture read, nothing else, which a software
// rasteriser runs on its fastest path.
const char* kCopyFragment = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uTex;
out vec4 outColor;
void main() {
    outColor = texture(uTex, vUV);
}
)";

// Returns the shader even when compilation fails, after logging up to 1024 bytes of its info log;
// the failure then shows as a failed link in Link.
unsigned Compile(GLenum type, const char* src) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint okv = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &okv);
    if (!okv) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Diag(std::string("shader: ") + log);
    }
    return s;
}

// 0 when it does not link.
unsigned Link(const char* vertex, const char* fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only flagged for deletion, so they go with the program; on a failed
    // link the program is deleted and 0 returned, which the constructor treats as unusable.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(p);
        p = 0;
    }
    return p;
}

// Anything that is neither Triangles nor Lines is drawn as points.
GLenum PrimitiveMode(Primitive p) {
    return p == Primitive::Triangles ? GL_TRIANGLES : p == Primitive::Lines ? GL_LINES : GL_POINTS;
}

}  // namespace

// When either program fails to link, ok stays false and nothing else is set up; Draw, Submit and
// ReadPixels then return at once.
GLDevice::GLDevice(SDL_Window* w) : window(w) {
    program = Link(kVertex, kFragment);
    copyProgram = Link(kVertex, kCopyFragment);
    if (!program || !copyProgram) {
        Diag("shader program does not link");
        return;
    }
    // copyProgram shares the vertex shader, so it needs only the size uniform; its sampler uniform
    // keeps GL's default of unit 0.
    copySize = glGetUniformLocation(copyProgram, "uSize");
    uSize = glGetUniformLocation(program, "uSize");
    uMode = glGetUniformLocation(program, "uMode");
    uTextured = glGetUniformLocation(program, "uTextured");
    uPoints = glGetUniformLocation(program, "uPoints");
    uFlip = glGetUniformLocation(program, "uFlip");
    uPointSize = glGetUniformLocation(program, "uPointSize");

    // One vertex array and buffer serve every draw: each draw or submit refills the buffer with
    // GL_STREAM_DRAW, and the attribute layout below follows DeviceVertex's fields at its stride.
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const GLsizei stride = sizeof(DeviceVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DeviceVertex, x)));
    glEnableVertexAttribArray(1);
    // The colour word's bytes are B, G, R, A: exactly what GL_BGRA reads.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(DeviceVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DeviceVertex, u)));

    // Without either extension maxAniso stays 1, which keeps the anisotropy setting below off.
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAniso);
    }
    // One sampler for each mix of smooth filtering, repeat across and repeat down, indexed like
    // the member array, so Apply picks one from three bools instead of setting parameters for each
    // draw.
    glGenSamplers(8, &samplers[0][0][0]);
    for (int smooth = 0; smooth < 2; ++smooth) {
        for (int across = 0; across < 2; ++across) {
            for (int down = 0; down < 2; ++down) {
                const GLuint s = samplers[smooth][across][down];
                // Repeat for tiled sprites, whose coordinates run past 1; along an axis where a
                // picture is drawn within its edges it clamps, so filtering never blends its
                // opposite edge in.
                glSamplerParameteri(s, GL_TEXTURE_WRAP_S, across ? GL_REPEAT : GL_CLAMP_TO_EDGE);
                glSamplerParameteri(s, GL_TEXTURE_WRAP_T, down ? GL_REPEAT : GL_CLAMP_TO_EDGE);
                glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
                glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
                // Anisotropy goes only on smooth samplers, and only when the driver reports more
                // than 1.
                if (smooth && maxAniso > 1.0f) glSamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY_EXT, maxAniso);
            }
        }
    }
    Diag("D3DSAMP_MAXANISOTROPY: " + std::to_string(maxAniso));
    GLint maxSize = 0;
    // Read once here and reported through MaxTextureSize.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    maxTextureSize = maxSize;

    // Drawing follows list order: there is no depth test and no culling, so triangles of either
    // winding show; GL_PROGRAM_POINT_SIZE lets the vertex shader's gl_PointSize set the point
    // size.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_PROGRAM_POINT_SIZE);
    // Pixels are 32-bit words, so each row is a multiple of 4 bytes and an alignment of 4 never
    // pads it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    ok = true;
}

// Deletes only objects that were made; names left 0 by a failed constructor or by no call to
// Resize are skipped.
GLDevice::~GLDevice() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (sceneTex) glDeleteTextures(1, &sceneTex);
    if (keptFbo) glDeleteFramebuffers(1, &keptFbo);
    if (keptTex) glDeleteTextures(1, &keptTex);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (samplers[0][0][0]) glDeleteSamplers(8, &samplers[0][0][0]);
    if (program) glDeleteProgram(program);
    if (copyProgram) glDeleteProgram(copyProgram);
}

// Reallocates the texture's storage at the current back buffer size, discarding its contents, and
// attaches it as colour attachment 0; framebuffer 0 is bound again before returning.
bool GLDevice::AttachTarget(unsigned framebuffer, unsigned texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, backW, backH, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

// Each side is clamped to at least 1, so a 0x0 size still gets 1x1 targets. The objects are made
// once, but their storage is reallocated on every call, so both targets lose their pictures; only
// the scene target's completeness is returned.
bool GLDevice::Resize(int w, int h) {
    backW = std::max(1, w);
    backH = std::max(1, h);
    if (!fbo) glGenFramebuffers(1, &fbo);
    if (!sceneTex) glGenTextures(1, &sceneTex);
    const bool complete = AttachTarget(fbo, sceneTex);
    if (!complete) Diag("scene target incomplete");
    if (!keptFbo) glGenFramebuffers(1, &keptFbo);
    if (!keptTex) glGenTextures(1, &keptTex);
    if (!AttachTarget(keptFbo, keptTex)) {
        // Without it the game draws everything every frame, as it always could.
        Diag("kept picture incomplete");
        glDeleteFramebuffers(1, &keptFbo);
        glDeleteTextures(1, &keptTex);
        // With both names zeroed, KeptTexture reports 0 and Framebuffer(Kept) gives the window's
        // framebuffer; the next Resize makes new objects.
        keptFbo = keptTex = 0;
    }
    return complete;
}

// The back buffer, and any target not listed, maps to 0, the window's own framebuffer.
unsigned GLDevice::Framebuffer(RenderTarget target) const {
    switch (target) {
        case RenderTarget::Scene: return fbo;
        case RenderTarget::Kept: return keptFbo;
        default: return 0;
    }
}

// Allocates w by h RGBA8 storage of undefined contents with a single level, for UploadTexture to
// fill; the texture is left bound.
unsigned GLDevice::CreateTexture(int w, int h) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return id;
}

// Pixels are 0xAARRGGBB words: GL_BGRA with GL_UNSIGNED_INT_8_8_8_8_REV takes B from the lowest
// byte up to A in the highest, whatever the machine's byte order.
void GLDevice::UploadTexture(unsigned id, const std::uint32_t* pixels, int w, int h) {
    glBindTexture(GL_TEXTURE_2D, id);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
}

// Replaces only the w by h block at (x, y); pixels holds just that block, its rows packed tightly.
void GLDevice::UploadTextureRect(unsigned id, const std::uint32_t* pixels, int x, int y, int w, int h) {
    glBindTexture(GL_TEXTURE_2D, id);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
}

// Refuses 0 and the two target textures, which belong to the device and are freed in its
// destructor.
void GLDevice::DeleteTexture(unsigned id) {
    const GLuint t = id;
    if (t && t != sceneTex && t != keptTex) glDeleteTextures(1, &t);
}

// A begin outside Submit marks the frame as drawn whole, so Present records no partial rectangle
// for it.
void GLDevice::BeginTarget(RenderTarget target, std::uint32_t c) {
    if (!submitting) whole = true;
    current = target;
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer(target));
    glViewport(0, 0, backW, backH);
    // The back buffer is covered whole by the scene copy that follows: no need to clear it.
    if (target == RenderTarget::BackBuffer) return;
    // The ARGB word is split into channels: 0x80FF0000 clears to full red with alpha 128/255.
    glClearColor(((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, (c >> 24) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Copies the whole scene target onto the window's framebuffer at the same pixel positions.
void GLDevice::CopySceneToBackBuffer() {
    if (!submitting) whole = true;
    Blit({0, 0, backW, backH});
}

// Turns the top-down rectangle into GL's bottom-up rows, so with backH 600, rows 100 to 200 from
// the top become 400 to 500. Source and destination match, so nothing is scaled, and framebuffer 0
// is left bound for reading and drawing.
void GLDevice::Blit(const PixelRect& r) {
    // A blit, not a textured quad: exact, and far cheaper on a software rasteriser.
    const GLint x0 = r.x0, y0 = backH - r.y1, x1 = r.x1, y1 = backH - r.y0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Refuses blended draws, anything but triangles, runs not made of whole quads of six vertices, and
// runs drawn while the kept picture itself is the target.
bool GLDevice::CopyKept(const FrameList& list, const FrameList::Run& run) {
    const FrameList::Command& c = *run.command;
    if (c.state.blend != 0 || c.primitive != Primitive::Triangles || run.count % 6 != 0 ||
        current == RenderTarget::Kept)
        return false;
    // Each quad a rectangle on whole pixels showing one of the picture's, upright: a copy, which
    // a software rasteriser makes as fast as memory goes, where a draw would shade every pixel.
    copies.clear();
    const DeviceVertex* v = list.Vertices().data() + run.first;
    // Rounds to the nearest integer and accepts only values within 0.001 of it: 12.0004 gives 12
    // and passes, while 12.3 gives 12 and fails.
    auto whole = [](float f, int& out) {
        out = static_cast<int>(std::lround(f));
        return std::abs(f - static_cast<float>(out)) < 1.0e-3f;
    };
    // Each quad's box comes from its six vertices. Every vertex must sit on a corner of that box
    // and be opaque white, with u tied to its x edge and v to its y edge, so the texture maps
    // upright.
    for (int q = 0; q < run.count; q += 6) {
        const DeviceVertex* quad = v + q;
        float x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
        for (int i = 1; i < 6; ++i) {
            x0 = std::min(x0, quad[i].x);
            x1 = std::max(x1, quad[i].x);
            y0 = std::min(y0, quad[i].y);
            y1 = std::max(y1, quad[i].y);
        }
        float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        for (int i = 0; i < 6; ++i) {
            const DeviceVertex& p = quad[i];
            if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1) || p.color != 0xFFFFFFFFu) return false;
            (p.x == x0 ? u0 : u1) = p.u;
            (p.y == y0 ? v0 : v1) = p.v;
        }
        // The pass above kept u and v from the last vertex on each edge; this pass checks that
        // every vertex agrees, and any quad that disagrees sends the run back to be drawn
        // normally.
        for (int i = 0; i < 6; ++i)
            if (quad[i].u != (quad[i].x == x0 ? u0 : u1) || quad[i].v != (quad[i].y == y0 ? v0 : v1)) return false;
        Copy k{};
        // Texture coordinates are scaled by the back buffer's size, which the kept picture shares:
        // u0 0.25 with backW 800 is column 200. Mirrored or empty source ranges, and any that
        // reach outside the picture, are refused.
        if (!whole(x0, k.x0) || !whole(y0, k.y0) || !whole(x1, k.x1) || !whole(y1, k.y1) ||
            !whole(u0 * static_cast<float>(backW), k.u0) || !whole(u1 * static_cast<float>(backW), k.u1) ||
            !whole(v0 * static_cast<float>(backH), k.v0) || !whole(v1 * static_cast<float>(backH), k.v1) || k.u0 < 0 ||
            k.u1 > backW || k.v0 < 0 || k.v1 > backH || k.u0 >= k.u1 || k.v0 >= k.v1)
            return false;
        copies.push_back(k);
    }
    // A single quad whose size differs from its source sends the whole run through the draw below;
    // a run becomes blits only when every quad is a one-to-one copy.
    if (std::any_of(copies.begin(), copies.end(),
                    [](const Copy& k) { return k.x1 - k.x0 != k.u1 - k.u0 || k.y1 - k.y0 != k.v1 - k.v0; })) {
        // Scaled (a zoom under way): drawn, but with nothing besides the texture read.
        quads.assign(v, v + run.count);
        for (DeviceVertex& p : quads) p.v = 1.0f - p.v;  // stored bottom row first
        // Uploads these vertices over what Submit uploaded into the shared buffer, which is why
        // Submit uploads again and forgets its bound state after a true return.
        glUseProgram(copyProgram);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glUniform2f(copySize, static_cast<float>(backW), static_cast<float>(backH));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(DeviceVertex)), quads.data(),
                     GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, keptTex);
        // The nearest, clamping sampler keeps scaled copies point-sampled and never wraps them.
        glBindSampler(0, samplers[0][0][0]);
        glDisable(GL_BLEND);
        glDrawArrays(GL_TRIANGLES, 0, run.count);
        return true;
    }
    // Blits read from the kept picture into the target being drawn; with equal sizes, GL_NEAREST
    // copies the pixels exactly.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keptFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Framebuffer(current));
    // Both stored bottom row first; the scissor of a frame drawn in part holds for the copy too.
    for (const Copy& k : copies)
        glBlitFramebuffer(k.u0, backH - k.v1, k.u1, backH - k.v0, k.x0, backH - k.y1, k.x1, backH - k.y0,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Rebinds the current target for reading and drawing, as the runs that follow in Submit
    // expect.
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer(current));
    return true;
}

// A frame counts as drawn in part only when exactly one Submit came with a changed rectangle and
// nothing drew it whole; any other frame is recorded as nullopt, meaning all of it. Only the four
// newest are kept, so BackRegion can answer for buffers up to five presents old.
void GLDevice::Present() {
    const bool inPart = submits == 1 && !whole;
    changes.insert(changes.begin(), inPart ? std::optional<PixelRect>(part) : std::nullopt);
    if (changes.size() > 4) changes.pop_back();
    submits = 0;
    whole = false;
    if (window) SDL_GL_SwapWindow(window);
}

// Answers only under EGL; with no window or no EGL it returns 0, and BackRegion then redraws the
// whole back buffer.
int GLDevice::BackBufferAge() {
    if (!window || !epoxy_has_egl()) return 0;
    const EGLDisplay d = eglGetCurrentDisplay();
    const EGLSurface s = eglGetCurrentSurface(EGL_DRAW);
    if (d == EGL_NO_DISPLAY || s == EGL_NO_SURFACE) return 0;
    // The surface's type and the buffer-age extension are looked up once per surface and cached
    // until the current surface changes.
    if (s != surface) {
        surface = s;
        EGLint id = 0, n = 0, types = 0;
        EGLConfig config = nullptr;
        // Finds the surface's config by its id to read EGL_SURFACE_TYPE; if any step fails, types
        // stays 0 and the surface is not taken for a pixel buffer.
        if (eglQuerySurface(d, s, EGL_CONFIG_ID, &id)) {
            const EGLint byId[] = {EGL_CONFIG_ID, id, EGL_NONE};
            if (eglChooseConfig(d, byId, &config, 1, &n) && n == 1)
                eglGetConfigAttrib(d, config, EGL_SURFACE_TYPE, &types);
        }
        // A surface that cannot be a window's is a pixel buffer: a swap leaves it as it is.
        pixelBuffer = types && !(types & EGL_WINDOW_BIT);
        bufferAge = epoxy_has_egl_extension(d, "EGL_EXT_buffer_age");
    }
    // A pixel buffer still holds the last frame, so its age is 1.
    if (pixelBuffer) return 1;
    EGLint age = 0;
    // EGL gives age 0 for a buffer of undefined contents; 0 also comes back when the extension is
    // missing or the query fails.
    if (bufferAge && eglQuerySurface(d, s, EGL_BUFFER_AGE_EXT, &age)) return age;
    return 0;
}

// Adds to `now` the rectangles of the age - 1 frames presented since this buffer was last drawn,
// so age 3 adds changes[0] and changes[1]. Age 0, an age reaching past the record, or any frame
// recorded whole means the whole buffer.
std::optional<PixelRect> GLDevice::BackRegion(const PixelRect& now) {
    const int age = BackBufferAge();
    if (age < 1 || age - 1 > static_cast<int>(changes.size())) return std::nullopt;
    PixelRect r = now;
    for (int i = 0; i < age - 1; ++i) {
        if (!changes[static_cast<std::size_t>(i)]) return std::nullopt;
        r.Add(*changes[static_cast<std::size_t>(i)]);
    }
    return r;
}

// Turns the top-down rectangle over to GL's bottom-left origin: x0 10, y0 20, x1 110, y1 70 with
// backH 600 gives a 100 by 50 box starting at row 530.
void GLDevice::Scissor(const std::optional<PixelRect>& r) {
    if (!r) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(r->x0, backH - r->y1, r->x1 - r->x0, r->y1 - r->y0);
}

// Binds the main program, vertex array and buffer and sets the target's size; texture unit 0 is
// made active for Apply's texture binds.
void GLDevice::UsePipeline() {
    glUseProgram(program);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glUniform2f(uSize, static_cast<float>(backW), static_cast<float>(backH));
    glActiveTexture(GL_TEXTURE0);
}

// A Bound with known false sets every piece of state; after that, each uniform, texture, sampler
// and blend setting changes only when it differs from what b recorded.
void GLDevice::Apply(Primitive p, const DrawState& s, Bound& b) {
    const bool all = !b.known;
    b.known = true;
    // Only blend 3 picks shader mode 1, the texel plus the colour.
    const int mode = s.blend == 3 ? 1 : 0, textured = s.texture ? 1 : 0, points = p == Primitive::Points ? 1 : 0;
    // The scene target and the kept picture are stored bottom row first.
    const int flip = s.texture && (s.texture == sceneTex || s.texture == keptTex) ? 1 : 0;
    if (all || mode != b.mode) glUniform1i(uMode, b.mode = mode);
    if (all || textured != b.textured) glUniform1i(uTextured, b.textured = textured);
    if (all || points != b.points) glUniform1i(uPoints, b.points = points);
    if (all || flip != b.flip) glUniform1i(uFlip, b.flip = flip);
    if (all || s.pointSize != b.pointSize) glUniform1f(uPointSize, b.pointSize = s.pointSize);
    if (all || s.texture != b.texture) glBindTexture(GL_TEXTURE_2D, b.texture = s.texture);
    const GLuint sampler = samplers[s.smooth ? 1 : 0][s.repeatU ? 1 : 0][s.repeatV ? 1 : 0];
    if (all || sampler != b.sampler) glBindSampler(0, b.sampler = sampler);
    if (all || s.blend != b.blend) {
        b.blend = s.blend;
        if (s.blend == 0) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            // Blends 2, 3 and 5 add onto the destination; the others blend over it by one minus
            // source alpha, and kBlendPremultiplied takes the source colour as already multiplied
            // by alpha.
            const GLenum dst = (s.blend == 2 || s.blend == 3 || s.blend == 5) ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
            const GLenum src = s.blend == kBlendPremultiplied ? GL_ONE : GL_SRC_ALPHA;
            // Alpha composes "over", so the opaque targets stay opaque.
            glBlendFuncSeparate(src, dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
    }
}

// Draws one batch at once with every state set fresh, uploading its own vertices; outside Submit
// it marks the frame whole, and a count of 0 or less draws nothing.
void GLDevice::Draw(Primitive p, const DeviceVertex* v, int count, const DrawState& s) {
    if (!ok || count <= 0) return;
    if (!submitting) whole = true;
    UsePipeline();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(DeviceVertex)), v, GL_STREAM_DRAW);
    Bound fresh;
    Apply(p, s, fresh);
    glDrawArrays(PrimitiveMode(p), 0, count);
}

// Draws the list's runs from `from` on. With `changed`, the scene target is scissored to its scene
// rectangle and the back buffer to its back rectangle widened by BackRegion; without it, every
// target is drawn whole.
void GLDevice::Submit(const FrameList& list, std::size_t from, const FrameChange* changed) {
    if (!ok) return;
    ++submits;
    // Nothing: the whole target.
    std::optional<PixelRect> scene, back;
    if (changed) {
        // Recorded for Present, which keeps it when this turns out to be the frame's only submit.
        part = changed->back;
        scene = changed->scene;
        back = BackRegion(changed->back);
    } else {
        whole = true;
    }
    list.Runs(from, runs);
    // Finds the span of vertices the drawing runs use, so one upload covers them all: runs at
    // 12..17 and 30..41 upload the 30 vertices 12 to 41, and the second run draws from offset 18.
    int first = -1, end = 0;
    for (const FrameList::Run& r : runs) {
        if (!r.draws) continue;
        if (first < 0) first = r.first;
        end = r.first + r.count;
    }
    submitting = true;
    Bound bound;
    bool uploaded = false;
    // Points at the rectangle the current target is limited to; it starts as the back buffer's.
    const std::optional<PixelRect>* region = &back;
    std::optional<PixelRect> clip;
    for (const FrameList::Run& r : runs) {
        const FrameList::Command& c = *r.command;
        switch (c.kind) {
            case FrameList::Command::Begin:
                region = c.target == RenderTarget::Scene ? &scene : &back;
                // A Begin with its own clip narrows drawing to that clip whatever else changed,
                // while the kept picture without a clip is drawn whole because clip is reset.
                if (!c.clip.Empty()) {
                    // A part of a target: only there, whatever else changed.
                    clip = c.clip;
                    region = &clip;
                } else if (c.target == RenderTarget::Kept) {
                    region = &clip;
                    clip.reset();
                }
                Scissor(*region);  // the clear too
                // A Begin marked keep binds its target without clearing, so what it held stays
                // under the new draws; the others are cleared through BeginTarget.
                if (c.keep) {
                    current = c.target;
                    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer(c.target));
                    glViewport(0, 0, backW, backH);
                } else {
                    BeginTarget(c.target, c.clear);
                }
                break;
            case FrameList::Command::End: EndTarget(); break;
            // Copies only the current region when there is one, and the whole scene otherwise.
            case FrameList::Command::CopyScene: Blit(*region ? **region : PixelRect{0, 0, backW, backH}); break;
            case FrameList::Command::Draw:
                // A run whose bounds miss the region is skipped, since the scissor would discard
                // all of it.
                if (*region && !(*region)->Overlaps(list.Bounds(r.first, r.count, c.primitive, c.state))) break;
                // The shared upload waits for the first draw that survives, and happens again
                // after CopyKept has used the buffer.
                if (!uploaded) {
                    UsePipeline();
                    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>((end - first) * sizeof(DeviceVertex)),
                                 list.Vertices().data() + first, GL_STREAM_DRAW);
                    uploaded = true;
                }
                // A kept-picture run handled by CopyKept changes the program, buffer or bindings,
                // so the bound state is forgotten and the vertices uploaded again before the next
                // draw.
                if (c.state.texture == keptTex && CopyKept(list, r)) {
                    bound.known = false;
                    uploaded = false;
                    break;
                }
                Apply(c.primitive, c.state, bound);
                glDrawArrays(PrimitiveMode(c.primitive), r.first - first, r.count);
                break;
        }
    }
    submitting = false;
    // The scissor is turned off so later draws, clears and blits outside Submit are not clipped to
    // this frame's rectangle.
    glDisable(GL_SCISSOR_TEST);
}

// Reads the whole target at the back buffer's size as 0xAARRGGBB words, then reverses the row
// order so out starts with the top row: with h 600, GL row 599 becomes out's row 0.
bool GLDevice::ReadPixels(RenderTarget target, std::vector<std::uint32_t>& out, int& w, int& h) {
    if (!ok) return false;
    w = backW;
    h = backH;
    std::vector<std::uint32_t> raw(static_cast<std::size_t>(w) * h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer(target));
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    out.resize(raw.size());
    for (int y = 0; y < h; ++y)
        std::copy_n(&raw[static_cast<std::size_t>(h - 1 - y) * w], w, &out[static_cast<std::size_t>(y) * w]);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
