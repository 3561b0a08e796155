/*
 * Records GL calls in place of a real context: the constructor fills a function table with lambdas
 * that append each call's name and arguments, as doubles, to the active recorder, then installs
 * that table. The destructor uninstalls it. Queries give fixed answers or values the recorder
 * holds, and generated names come from one counter shared by textures, display lists and
 * framebuffers. A newer recorder takes over the global hooks from an older one. The recorded calls
 * can be read back as formatted texts, bare names, a filtered list or one dump.
 */
#include "support/RecordingGL.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <typeinfo>

namespace kxtest {

namespace {

// Read by every recording lambda at call time; with none active, calls are dropped and the queries
// fall back to fixed answers.
RecordingGL* active = nullptr;
// One counter for all generated names, so a texture, a list and a framebuffer never share a number
// within one recorder.
unsigned nextName = 1;
const unsigned char kVersion[] = "recording";

constexpr unsigned kExtensions = 0x1F03;
constexpr unsigned kMaxTextureSize = 0x0D33;

// Widening to double lets one vector hold enumerations, integers and floats alike.
void rec(const char* name, std::vector<double> args = {}) {
    if (active) active->calls.push_back({name, std::move(args)});
}

}  // namespace

std::string GLCall::toString() const {
    std::ostringstream out;
    out << name << "(";
    for (std::size_t i = 0; i < args.size(); i++) {
        out << (i ? "," : "");
        // Enumerations and masks print whole; other values with the stream's usual six digits.
        if (std::floor(args[i]) == args[i] && std::fabs(args[i]) < 1e15) {
            out << static_cast<long long>(args[i]);
        } else {
            out << args[i];
        }
    }
    out << ")";
    return out.str();
}

RecordingGL::RecordingGL() {
    // passThrough is set up only when the renderer's dynamic type is exactly
    // ImmediateModeOGLRenderer, not a subclass, and this check runs before the table is installed.
    const std::shared_ptr<tavix::SGL> inUse = tavix::Renderer::get();
    const tavix::SGL& backEnd = *inUse;
    if (typeid(backEnd) == typeid(tavix::ImmediateModeOGLRenderer)) passThrough.emplace();
    auto& t = table_;
    t.Begin = [](unsigned m) { rec("glBegin", {double(m)}); };
    t.BindTexture = [](unsigned target, unsigned id) { rec("glBindTexture", {double(target), double(id)}); };
    t.BlendFunc = [](unsigned s, unsigned d) { rec("glBlendFunc", {double(s), double(d)}); };
    t.CallList = [](unsigned list) { rec("glCallList", {double(list)}); };
    t.Clear = [](unsigned mask) { rec("glClear", {double(mask)}); };
    t.ClearColor = [](float r, float g, float b, float a) { rec("glClearColor", {r, g, b, a}); };
    t.ClearDepth = [](double d) { rec("glClearDepth", {d}); };
    // Reads four equation values, so the pointer must hold them.
    t.ClipPlane = [](unsigned p, const double* e) { rec("glClipPlane", {double(p), e[0], e[1], e[2], e[3]}); };
    t.Color4f = [](float r, float g, float b, float a) { rec("glColor4f", {r, g, b, a}); };
    t.ColorMask = [](unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
        rec("glColorMask", {double(r), double(g), double(b), double(a)});
    };
    // Data pointers here and in the other pointer calls are neither recorded nor read; only size,
    // type and stride are.
    t.ColorPointer = [](int size, unsigned type, int stride, const void*) {
        rec("glColorPointer", {double(size), double(type), double(stride)});
    };
    t.CopyTexImage2D = [](unsigned target, int level, unsigned fmt, int x, int y, int w, int h, int border) {
        rec("glCopyTexImage2D",
            {double(target), double(level), double(fmt), double(x), double(y), double(w), double(h), double(border)});
    };
    t.DeleteLists = [](unsigned list, int range) { rec("glDeleteLists", {double(list), double(range)}); };
    // Each deleted name becomes its own argument: deleting 5 and 6 records glDeleteTextures(5,6).
    t.DeleteTextures = [](int n, const unsigned* ids) {
        std::vector<double> args;
        for (int i = 0; i < n; i++) args.push_back(ids[i]);
        rec("glDeleteTextures", args);
    };
    t.DepthFunc = [](unsigned f) { rec("glDepthFunc", {double(f)}); };
    t.DepthMask = [](unsigned char f) { rec("glDepthMask", {double(f)}); };
    t.Disable = [](unsigned cap) { rec("glDisable", {double(cap)}); };
    t.DisableClientState = [](unsigned a) { rec("glDisableClientState", {double(a)}); };
    t.DrawArrays = [](unsigned m, int first, int count) { rec("glDrawArrays", {double(m), double(first), double(count)}); };
    t.Enable = [](unsigned cap) { rec("glEnable", {double(cap)}); };
    t.EnableClientState = [](unsigned a) { rec("glEnableClientState", {double(a)}); };
    t.End = [] { rec("glEnd"); };
    t.EndList = [] { rec("glEndList"); };
    // Hands out a block of range names: with the counter at 4, GenLists(3) returns 4 and leaves 7
    // as the next name.
    t.GenLists = [](int range) {
        rec("glGenLists", {double(range)});
        unsigned first = nextName;
        nextName += static_cast<unsigned>(range);
        return first;
    };
    t.GenTextures = [](int n, unsigned* ids) {
        rec("glGenTextures", {double(n)});
        for (int i = 0; i < n; i++) ids[i] = nextName++;
    };
    // Always reports no error, so error checks never fail.
    t.GetError = []() -> unsigned {
        rec("glGetError");
        return 0;
    };
    // Writes 16 zeros whatever is queried, so the buffer must hold 16 floats.
    t.GetFloatv = [](unsigned p, float* out) {
        rec("glGetFloatv", {double(p)});
        for (int i = 0; i < 16; i++) out[i] = 0;
    };
    t.GetIntegerv = [](unsigned p, int* out) {
        // Only the max texture size query returns the recorder's value; any other query, or one
        // with no recorder active, yields 0.
        rec("glGetIntegerv", {double(p)});
        *out = p == kMaxTextureSize && active ? active->maxTextureSize : 0;
    };
    t.GetString = [](unsigned name) -> const unsigned char* {
        rec("glGetString", {double(name)});
        // The extensions pointer refers to the recorder's own string and stays valid while that
        // string is unchanged.
        if (!active || !active->contextCurrent) return nullptr;
        if (name == kExtensions) return reinterpret_cast<const unsigned char*>(active->extensions.c_str());
        // Every name other than extensions gets the same fixed text.
        return kVersion;
    };
    // Writes nothing into the caller's buffer, and neither does ReadPixels.
    t.GetTexImage = [](unsigned target, int level, unsigned fmt, unsigned type, void*) {
        rec("glGetTexImage", {double(target), double(level), double(fmt), double(type)});
    };
    t.LineWidth = [](float w) { rec("glLineWidth", {w}); };
    t.LoadIdentity = [] { rec("glLoadIdentity"); };
    // Records all sixteen entries, so the pointer must hold 16 floats.
    t.LoadMatrixf = [](const float* m) {
        std::vector<double> args(m, m + 16);
        rec("glLoadMatrixf", args);
    };
    t.MatrixMode = [](unsigned m) { rec("glMatrixMode", {double(m)}); };
    t.NewList = [](unsigned list, unsigned mode) { rec("glNewList", {double(list), double(mode)}); };
    t.Ortho = [](double l, double r, double b, double tp, double n, double f) { rec("glOrtho", {l, r, b, tp, n, f}); };
    t.PixelStorei = [](unsigned p, int v) { rec("glPixelStorei", {double(p), double(v)}); };
    t.PointSize = [](float s) { rec("glPointSize", {s}); };
    t.PopAttrib = [] { rec("glPopAttrib"); };
    t.PopClientAttrib = [] { rec("glPopClientAttrib"); };
    t.PopMatrix = [] { rec("glPopMatrix"); };
    t.PushAttrib = [](unsigned mask) { rec("glPushAttrib", {double(mask)}); };
    t.PushClientAttrib = [](unsigned mask) { rec("glPushClientAttrib", {double(mask)}); };
    t.PushMatrix = [] { rec("glPushMatrix"); };
    t.ReadPixels = [](int x, int y, int w, int h, unsigned fmt, unsigned type, void*) {
        rec("glReadPixels", {double(x), double(y), double(w), double(h), double(fmt), double(type)});
    };
    t.Rotatef = [](float a, float x, float y, float z) { rec("glRotatef", {a, x, y, z}); };
    t.Scalef = [](float x, float y, float z) { rec("glScalef", {x, y, z}); };
    t.Scissor = [](int x, int y, int w, int h) { rec("glScissor", {double(x), double(y), double(w), double(h)}); };
    t.ShadeModel = [](unsigned m) { rec("glShadeModel", {double(m)}); };
    t.TexCoord2f = [](float s, float tc) { rec("glTexCoord2f", {s, tc}); };
    t.TexCoordPointer = [](int size, unsigned type, int stride, const void*) {
        rec("glTexCoordPointer", {double(size), double(type), double(stride)});
    };
    t.TexEnvi = [](unsigned target, unsigned p, int v) { rec("glTexEnvi", {double(target), double(p), double(v)}); };
    t.TexImage2D = [](unsigned target, int level, int ifmt, int w, int h, int border, unsigned fmt, unsigned type,
                      const void*) {
        rec("glTexImage2D", {double(target), double(level), double(ifmt), double(w), double(h), double(border),
                             double(fmt), double(type)});
    };
    t.TexParameteri = [](unsigned target, unsigned p, int v) {
        rec("glTexParameteri", {double(target), double(p), double(v)});
    };
    t.Translatef = [](float x, float y, float z) { rec("glTranslatef", {x, y, z}); };
    t.Vertex2f = [](float x, float y) { rec("glVertex2f", {x, y}); };
    t.Vertex3f = [](float x, float y, float z) { rec("glVertex3f", {x, y, z}); };
    t.VertexPointer = [](int size, unsigned type, int stride, const void*) {
        rec("glVertexPointer", {double(size), double(type), double(stride)});
    };
    t.Viewport = [](int x, int y, int w, int h) { rec("glViewport", {double(x), double(y), double(w), double(h)}); };
    t.SecondaryColor3ubEXT = [](unsigned char r, unsigned char g, unsigned char b) {
        rec("glSecondaryColor3ubEXT", {double(r), double(g), double(b)});
    };
    t.ReadBuffer = [](unsigned mode) { rec("glReadBuffer", {double(mode)}); };
    t.GenFramebuffersEXT = [](int n, unsigned* ids) {
        rec("glGenFramebuffersEXT", {double(n)});
        for (int i = 0; i < n; i++) ids[i] = nextName++;
    };
    t.DeleteFramebuffersEXT = [](int n, const unsigned* ids) {
        std::vector<double> args;
        for (int i = 0; i < n; i++) args.push_back(ids[i]);
        rec("glDeleteFramebuffersEXT", args);
    };
    t.BindFramebufferEXT = [](unsigned target, unsigned id) { rec("glBindFramebufferEXT", {double(target), double(id)}); };
    t.FramebufferTexture2DEXT = [](unsigned target, unsigned attachment, unsigned textarget, unsigned id, int level) {
        rec("glFramebufferTexture2DEXT",
            {double(target), double(attachment), double(textarget), double(id), double(level)});
    };
    // The status comes from the recorder so a test can choose it; with none active a fixed value
    // is returned.
    t.CheckFramebufferStatusEXT = [](unsigned target) -> unsigned {
        rec("glCheckFramebufferStatusEXT", {double(target)});
        return active ? active->framebufferStatus : 0x8CD5;
    };
    // A new recorder is a new context: its names start again, whatever tests ran before.
    nextName = 1;
    // The lambdas read these globals when called, so the counter and the active recorder are in
    // place before the table goes live.
    active = this;
    tavix::GLFunctions::set(&table_);
}

// The table is uninstalled in every case, even when a newer recorder is the active one.
RecordingGL::~RecordingGL() {
    if (active == this) active = nullptr;
    tavix::GLFunctions::set(nullptr);
}

// The most recently made recorder, or null once that one is destroyed.
RecordingGL* RecordingGL::current() { return active; }

std::vector<std::string> RecordingGL::texts() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.toString());
    return out;
}

std::vector<std::string> RecordingGL::names() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.name);
    return out;
}

// Copies of the calls whose name matches exactly, e.g. "glEnable", in recorded order.
std::vector<GLCall> RecordingGL::callsNamed(const std::string& name) const {
    std::vector<GLCall> out;
    for (const auto& c : calls)
        if (c.name == name) out.push_back(c);
    return out;
}

// Each call on its own line in toString form, with a newline after the last.
std::string RecordingGL::dump() const {
    std::string out;
    for (const auto& c : calls) out += c.toString() + "\n";
    return out;
}

}  // namespace kxtest
