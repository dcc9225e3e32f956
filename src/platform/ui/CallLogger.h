#pragma once
// Writes a log line when called by name; test and showcase scenes wire buttons to it so a
// trace shows which button reacted.
#include <string>

#include "platform/scene/Component.h"

namespace ms {

class CallLogger : public Component {
    MS_COMPONENT(CallLogger, Component)
  public:
    std::string prefix = "called";
    int calls = 0;

    void Say(std::string text);
    static void Reflect(TypeBuilder<CallLogger>& t);
};

}  // namespace ms
