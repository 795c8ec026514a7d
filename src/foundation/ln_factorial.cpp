#include "vyrkestrum/VYR_univconst.h"

namespace vyr {

// The rows come from gen_ln_factorial.py (exact decimal arithmetic); rerun it to regenerate.
const Double uc_LnFactorial[uc_LnFactorialHigh + 1] = {
#include "ln_factorial_table.inc"
};

}  // namespace vyr
