#pragma once
// `--trace FILE`: writes the line of every frame (see Trace.h) at the end of the frame,
// each line whole, so a run that is ended at any moment leaves complete lines. A trace
// that cannot be written any more ends the run.
#include "platform/app/Engine.h"

namespace ms {

class LineFile;

class TraceModule : public EngineModule {
  public:
    // `file` is open and outlives the module, which closes it.
    explicit TraceModule(LineFile& file);
    ~TraceModule() override;
    void EndFrame(Engine&) override;

  private:
    LineFile& file_;
    int emergencyClose_ = 0;
};

}  // namespace ms
