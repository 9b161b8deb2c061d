#include "options/frmOption.h"

void frmOption::SetProp() {}
