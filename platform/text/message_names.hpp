#pragma once
// Messages that name a file of the data folder read as one text: the folder
// is spelt as the file system spells it (UTF-8 here), the name after it comes
// from the scenario, in Shift-JIS.
#include <string>

namespace platform {

// The message with the name of its leading path in `folder` (up to the
// first ": " after the folder) turned from Shift-JIS into UTF-8, a name
// longer than kShownNameBytes shortened to its start and end around "…"; any
// other message as it is.
std::string message_in_utf8(const std::string& message, const std::string& folder);

}  // namespace platform
