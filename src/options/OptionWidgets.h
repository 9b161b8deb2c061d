#pragma once
// Small builders for the options dialog: every control is created at its
// place in pixels with its control name as objectName ("Check3_0" for an
// array member).
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include "options/BalancedWrap.h"
#include "options/ColorButton.h"
#include "options/OptionButton.h"
#include "options/PathEdit.h"

namespace optw {

inline QString arrayName(const char *name, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

template <class W> W *place(W *w, const QString &name, QRect geometry)
{
    w->setObjectName(name);
    w->setGeometry(geometry);
    return w;
}

// A wrapped label is made as narrow as its lines allow, so that its last
// line is never a lone word.
inline QLabel *label(QWidget *parent, const QString &name, const QString &text, QRect g, bool wrap = false)
{
    auto *l = place(new QLabel(text, parent), name, g);
    l->setWordWrap(wrap);
    l->setAlignment(Qt::AlignLeft | (wrap ? Qt::AlignTop : Qt::AlignVCenter));
    if (wrap) l->resize(balancedWrapWidth(text, l->font(), g.width()), g.height());
    return l;
}

inline QGroupBox *group(QWidget *parent, const QString &name, const QString &title, QRect g)
{
    return place(new QGroupBox(title, parent), name, g);
}

inline QCheckBox *check(QWidget *parent, const QString &name, const QString &text, QRect g)
{
    return place(new QCheckBox(text, parent), name, g);
}

inline QRadioButton *option(QWidget *parent, const QString &name, const QString &text, QRect g)
{
    return place(new QRadioButton(text, parent), name, g);
}

// An option whose caption needs more than one line.
inline QRadioButton *wrappedOption(QWidget *parent, const QString &name, const QString &text, QRect g)
{
    return place(new OptionButton(text, OptionButton::Standard, parent), name, g);
}

// An option drawn as a push button.
inline QRadioButton *pushOption(QWidget *parent, const QString &name, const QString &text, QRect g)
{
    return place(new OptionButton(text, OptionButton::Graphical, parent), name, g);
}

inline QLineEdit *edit(QWidget *parent, const QString &name, QRect g)
{
    return place(new QLineEdit(parent), name, g);
}

inline PathEdit *pathEdit(QWidget *parent, const QString &name, QRect g)
{
    return place(new PathEdit(parent), name, g);
}

inline QPushButton *button(QWidget *parent, const QString &name, const QString &text, QRect g)
{
    auto *b = place(new QPushButton(text, parent), name, g);
    b->setAutoDefault(false);
    return b;
}

inline QComboBox *list(QWidget *parent, const QString &name, QRect g)
{
    auto *c = place(new QComboBox(parent), name, g);
    c->setEditable(false);
    return c;
}

inline ColorButton *color(QWidget *parent, const QString &name, std::uint32_t bgr, QRect g)
{
    auto *b = place(new ColorButton(bgr, parent), name, g);
    b->setAutoDefault(false);
    return b;
}

// Makes the buttons one group. Qt's automatic grouping of sibling options
// also takes in the options of nested frames, so every group is explicit.
inline void exclusive(QObject *owner, std::initializer_list<QAbstractButton *> buttons)
{
    auto *g = new QButtonGroup(owner);
    for (QAbstractButton *b : buttons) g->addButton(b);
}

} // namespace optw
