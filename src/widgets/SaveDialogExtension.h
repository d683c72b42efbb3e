// The save dialog's rule that the chosen file type decides the extension, so a caller that gets
// only the file name back still knows which type the person picked.
#pragma once

#include <QString>

// The name with the extension of the chosen Qt name filter ("报表 (*.xls)"): "月报.txt" and "月报"
// become "月报.xls". Unchanged when the name already matches one of the filter's patterns or the
// filter names no single extension ("所有文件 (*)").
QString withNameFilterExtension(const QString& fileName, const QString& nameFilter);
