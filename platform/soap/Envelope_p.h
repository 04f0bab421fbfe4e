#pragma once
// The SOAP 1.1 envelope's header entries as both message readers judge them (Serializer.cpp
// and RpcEncoded.cpp). Internal to the SOAP layer.
#include <optional>
#include <string_view>

namespace soap {

extern const char* const kNextActor;  // SOAP-ENV:actor of the next receiver: this one

// One entry of a message's header: its namespace and local name, and its SOAP-ENV:mustUnderstand
// and SOAP-ENV:actor attributes when it has them. An entry with another actor is not for this
// receiver and is passed over; so is one for this receiver that it need not understand
// (mustUnderstand "0", "false" or absent). This runtime understands no header entry: one that
// must be understood (mustUnderstand "1" or "true") refuses the message with an Error naming it,
// as does a mustUnderstand that is no Boolean. The value is an xs:boolean, white space around it
// collapsed (" 0 " is false). `what` names the message ("response").
void CheckHeaderEntry(const char* what, std::string_view ns, std::string_view local,
                      std::optional<std::string_view> mustUnderstand, std::optional<std::string_view> actor);

}  // namespace soap
