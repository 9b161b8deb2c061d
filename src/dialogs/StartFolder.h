#pragma once
// Where a picker opens for the path already in its field.
#include <QString>

// The folder a picker opens in for path: path itself when it is a folder,
// else the nearest folder above it that exists (the folder of a file). Empty
// when path is empty: the picker opens where it would anyway. A relative
// path is taken from the current folder, as the program reads it.
QString pickerStartFolder(const QString &path);
