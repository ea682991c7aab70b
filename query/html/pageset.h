#pragma once
// One generation, headless: the checks, the style sheet, the index page with its text index and,
// for a complete set, the entity pages.
#include "query/html/pagesetinputs.h"

class QWidget;

namespace tessik {

class PageContext;

// False when the checks refused the request (nothing written). Starts the generation of the context
// (captions, notices). Throws std::runtime_error when a file cannot be written and a database error
// when a query fails; the files written until then stay.
bool GeneratePageSet(PageContext& context, const PageSetRequest& request, bool linkedPages, const QWidget* progressOwner);

} // namespace tessik
