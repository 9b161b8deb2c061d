#include "panel/frmCtl.h"
#include "app/AppContext.h"
#include <QCloseEvent>
frmCtl::frmCtl(AppContext &ctx) : ctx_(ctx) {}
void frmCtl::Load() {}
void frmCtl::DispData(std::int16_t) {}
void frmCtl::CommandButton1_Click(int) {}
void frmCtl::List2_Click(int) {}
void frmCtl::List3_Click(int) {}
void frmCtl::Command1_Click(int) {}
void frmCtl::Command2_Click(int) {}
void frmCtl::Check1_Click() {}
void frmCtl::Command4_Click() {}
void frmCtl::Command8_Click() {}
void frmCtl::HScroll1_Change(int) {}
void frmCtl::Frame1_DblClick(int) {}
void frmCtl::Check4_Click() {}
void frmCtl::closeEvent(QCloseEvent *) {}
bool frmCtl::eventFilter(QObject *, QEvent *) { return false; }
void frmCtl::buildLayout() {}
