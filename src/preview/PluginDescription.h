#pragma once
// What the options dialog shows of a chosen plug-in (the logic of its
// SetPlgin): the property lines of List1, the notes, the preview size and
// the companies for the control panel's list.
#include "preview/PlgInfo.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

// Five capability lines, four barcode lines when barcodes are printed, and
// the company-switching line. Only 1 counts as supported, except company
// switching, where any value above 0 does.
QStringList plgPropertyLines(const PlgInfo &info);

// The size of the preview picture.
inline QSize plgPreviewSize(const PlgInfo &info) { return {info.previewWidth, info.previewHeight}; }

struct PluginDescription {
    PlgInfo info;
    QString notes;
    QStringList propertyLines;
    QSize previewSize;
    QStringList companies; // empty unless the plug-in switches company names
};

// Asks the plug-in host in SetPlgin's order; empty when the path is empty
// or the file is not a usable plug-in.
std::optional<PluginDescription> describePlugin(const QString &path);
