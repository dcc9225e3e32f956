/*
 * Appends a trace line to a borrowed file as each frame ends, and registers a close with the
 * shutdown watchdog for as long as the module lives.
 */
#include "platform/app/TraceModule.h"

#include "platform/app/Application.h"
#include "platform/app/LineFile.h"
#include "platform/app/ShutdownSignals.h"
#include "platform/app/Trace.h"
#include "platform/log/Log.h"

namespace ms {

TraceModule::TraceModule(LineFile& file) : file_(file) {
    // The lines written are complete; closing just hands the file back at once.
    emergencyClose_ = ShutdownSignals::AddEmergencyClose([f = &file_] { f->Close(); });
}

TraceModule::~TraceModule() {
    // Removed first: the lambda holds a bare pointer to the file.
    ShutdownSignals::RemoveEmergencyClose(emergencyClose_);
    file_.Close();
}

void TraceModule::EndFrame(Engine&) {
    if (!file_.IsOpen()) return;
    if (!file_.Write(Trace::FrameLine())) {
        Log::Error("cannot write the trace file '" + file_.path() + "': " + file_.error() + "; the run ends");
        Application::Quit();
    }
}

}  // namespace ms
