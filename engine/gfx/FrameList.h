#pragma once
// One frame's device commands in the order the renderer gave them: targets begun and ended, the
// scene copy, and every draw with its vertices. Kept so a frame can be sent whole at its end,
// compared with the frame before, and drawn in runs of one state.
#include "engine/gfx/RenderDevice.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class FrameList {
public:
    struct Command {
        enum Kind : std::uint8_t { Begin, End, CopyScene, Draw } kind = Draw;
        RenderTarget target = RenderTarget::BackBuffer;  // Begin
        std::uint32_t clear = 0;                         // Begin
        PixelRect clip;                                  // Begin: the only pixels it touches; empty: all
        bool keep = false;                               // Begin: no clear, the target goes on
        Primitive primitive = Primitive::Triangles;      // Draw
        DrawState state;                                 // Draw
        int first = 0, count = 0;                        // Draw: a range of Vertices()
    };
    // A command as a device carries it out: consecutive draws of one primitive in one state
    // joined into a single range of vertices (their vertices lie next to each other).
    struct Run {
        const Command* command;
        int first, count;
        int draws;  // how many draws it joins
    };

    void Clear();
    void Begin(RenderTarget target, std::uint32_t clearArgb);
    // A target begun again within a frame, or only in part: `keep` leaves what it holds, else the
    // part `clip` (all of it when empty) is cleared; nothing outside `clip` is touched.
    void Begin(RenderTarget target, std::uint32_t clearArgb, const PixelRect& clip, bool keep);
    // The target begun by the last command is not cleared: what follows covers it whole. False,
    // and nothing changes, when the last command is no clearing Begin.
    bool LeaveUncleared();
    void End();
    void CopyScene();
    void Draw(Primitive p, const DeviceVertex* v, int count, const DrawState& s);

    const std::vector<Command>& Commands() const { return commands; }
    const std::vector<DeviceVertex>& Vertices() const { return vertices; }
    bool Empty() const { return commands.empty(); }
    // The same commands with the same vertices.
    bool Same(const FrameList& o) const;
    // Whether a draw from command `from` on samples the device texture `texture`.
    bool Uses(unsigned texture, std::size_t from = 0) const;
    // The commands from `from` on as runs, into `out` (cleared first).
    void Runs(std::size_t from, std::vector<Run>& out) const;
    // The pixels `count` vertices from `first` may touch when drawn as `p` in state `s`: their
    // box, widened for rounding and for a point's size.
    PixelRect Bounds(int first, int count, Primitive p, const DrawState& s) const;
    PixelRect Bounds(const Command& c) const { return Bounds(c.first, c.count, c.primitive, c.state); }
    // Where this frame's picture can differ from that of `before`, the frame the targets hold:
    // the draws of either that the other lacks (each target's draws matched from its start and
    // from its end) and the draws of both that sample a texture in `changedTextures`; on the back
    // buffer also the scene's changes, and once the scene changed, the draws that sample
    // `sceneTexture`. Nothing when the two differ in their targets, clears or copies, or when
    // either draws into the kept picture (what it held before is not in the list): then all of
    // it may differ.
    std::optional<FrameChange> ChangedSince(const FrameList& before, const std::vector<unsigned>& changedTextures,
                                            unsigned sceneTexture) const;

    // Whether two draws one after the other may go to the device as one.
    static bool Joinable(const Command& a, const Command& b);

private:
    std::vector<Command> commands;
    std::vector<DeviceVertex> vertices;
    // For Uses: the last draw of each texture among the first `indexed` commands. Built only
    // when asked, as uploads within a frame are rare but may come one per piece after a cut.
    mutable std::unordered_map<unsigned, std::size_t> lastDraw;
    mutable std::size_t indexed = 0;
};

}  // namespace engine
