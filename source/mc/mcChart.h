// Messages written for two outside viewers: as a Spin simulation trail and as a chart for mscgen.
#pragma once

#include <span>
#include <string>

#include "mcMessage.h"

namespace zel::mc {

// The text for one path. That of the first path of a diagnostic begins by introducing the components.
std::string createSpinTrail(const Pa_Composition& composition, std::span<const Message> messages,
                            bool firstitem);
std::string createMsc(const Pa_Composition& composition, std::span<const Message> messages, bool firstitem);

// The whole input for mscgen around the texts of the paths.
std::string chartDocument(const std::string& body);

}  // namespace zel::mc
