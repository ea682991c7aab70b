#pragma once
// The posting rules of the data module, bound to its table components' events as the schema marks them:
// before post (normalising empty text, listed zeros and missing yes/no values, the rule columns and the
// revision stamp), after post (back to the posted row), calculated author lists, and TWOSIGMA False in a
// new radiometric age. LookupTable gets only numbering and the stamp.
namespace kolvik {

class TdmGlobal;

namespace posting {

// Binds the handlers to every table of the data module. Called once by the data module.
void bindPostingRules(TdmGlobal& dm);

} // namespace posting
} // namespace kolvik
