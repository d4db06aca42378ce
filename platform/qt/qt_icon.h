// Icon resources as Qt pictures.
#pragma once

#include <QIcon>
#include <QImage>

#include "platform/resources.h"

namespace kowabi::qt {

QImage IconImage(const IconResource& icon);
QIcon IconOf(const IconResource& icon);

}  // namespace kowabi::qt
