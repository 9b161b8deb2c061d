// Placeholder until the options dialog is built.
#include "options/frmOption.h"

frmOption::frmOption(AppContext &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx) {}
QString frmOption::GetPathString(const QString &) { return {}; }
void frmOption::GetBtnColor(ColorButton *) {}
void frmOption::AddComboItem() {}
