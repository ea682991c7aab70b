#pragma once
// "Set caption language": the display captions ECAPTION of tabledoc and columndoc taken from the
// captions of the program's caption language, English, whose column is FCAPTION.
#include "utilities/VNXTools/CheckSupport.h"

namespace vnxtools {

// Writes "Setting ECAPTION to English ...", copies FCAPTION into ECAPTION in tabledoc and columndoc in
// one transaction, then writes "Operation completed." and a line holding one blank. A failure (a table
// without FCAPTION) rolls both back, writes the failure line and an empty line, and throws the data
// layer's error on.
void setCaptionLanguage(vandra::data::Connection& connection, Report& report);

} // namespace vnxtools
