/*
 * Counts each call of Say and logs it as prefix, colon and text; Reflect makes Say callable by
 * name.
 */
#include "platform/ui/CallLogger.h"

#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(CallLogger)

void CallLogger::Reflect(TypeBuilder<CallLogger>& t) {
    t.Field("prefix", &CallLogger::prefix);
    t.Method("Say", &CallLogger::Say);
}

void CallLogger::Say(std::string text) {
    ++calls;
    Log::Info(prefix + ": " + text);
}

}  // namespace ms
