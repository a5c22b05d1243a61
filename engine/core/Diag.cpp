/*
 * Passes each line to a sink held in an atomic pointer, so the sink can be swapped from any
 * thread. The default sink writes the line with a newline to standard output and flushes it.
 */
#include "engine/core/Diag.h"

#include <atomic>
#include <cstdio>

namespace engine {
namespace {

void StdoutSink(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::atomic<DiagSink> g_sink{&StdoutSink};

}  // namespace

void Diag(std::string_view line) { g_sink.load()(line); }

// A null sink becomes the standard-output one, so Diag never calls through null.
DiagSink SetDiagSink(DiagSink sink) { return g_sink.exchange(sink ? sink : &StdoutSink); }

}  // namespace engine
