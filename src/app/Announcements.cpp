// The broadcast's operations that other parts of the program (the exhibit
// run, the control interface) call as the console's keys do.
#include "app/AppContext.h"

#include "panel/frmCtl.h"

bool AppContext::announceApproach() { return ctl_ && ctl_->announceApproach(); }
