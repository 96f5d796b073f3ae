// Icons made of several images, one per size.
#pragma once

#include <QIcon>
#include <QString>

// Every image in the folder, typically a resource folder such as ":/MAINICON", as one icon; the
// null icon when the folder holds none.
QIcon IconFromResourceFolder(const QString& folder);
