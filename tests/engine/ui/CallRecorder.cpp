/*
 * Registers the recorder and its two methods by name so that scene JSON can wire calls to them,
 * and owns the log.
 */
#include "CallRecorder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/events/SceneEvent.h"

namespace uitest {

ENGINE_REGISTER_COMPONENT(CallRecorder);
ENGINE_REGISTER_METHOD(CallRecorder, Record);
ENGINE_REGISTER_METHOD(CallRecorder, Remember);

void CallRecorder::VisitFields(engine::FieldVisitor& v) { v.Field("label", label); }

std::vector<std::string>& CallRecorder::Calls() {
    // Created on first use and kept until the program ends.
    static std::vector<std::string> calls;
    return calls;
}

}  // namespace uitest
