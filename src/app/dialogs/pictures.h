#pragma once

#include <QPixmap>
#include <QString>

// The pictures of the boxes' header strips, drawn rather than shipped so they stay sharp at
// any size and screen scale: "Info32", "Warning32", "Question32" and "Abacon32" (the
// program's own). Another name gives a null pixmap.
QPixmap boxPicture(const QString& name, int size, qreal devicePixelRatio = 1.0);
