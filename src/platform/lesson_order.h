#pragma once
#include <QString>
#include <QStringList>

// The order of lessons, the sub-folders of the words folder: a leading number
// orders them ("1 Sillabe semplici" before "2 Doppie" before "10 Dittonghi");
// unnumbered ones follow, by name.
namespace Lessons {
// Whether lesson a comes before lesson b.
bool comesBefore(const QString &a, const QString &b);
// The names in lesson order.
QStringList ordered(QStringList names);
// The title without its leading number and the spaces after it ("Doppie" for "2 Doppie").
QString titleOf(const QString &name);
}
