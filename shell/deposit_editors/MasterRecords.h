#pragma once
// The editors' operations on a master record as a whole, without a window: the next key, the
// starting value a user types, the referrers that keep a record, and the delete of a record with its
// detail rows as one transaction.
#include <optional>
#include <QList>
#include <QString>
#include "shell/deposit_editors/FrameSide.h"

namespace kolvik {

class TdmGlobal;

// The largest key of the whole master table plus one, through FindStuff.
int NextMasterKey(TdmGlobal& dm, const FrameSide& frame);
// A typed starting value: a whole number of 1 or more; none otherwise.
std::optional<int> StartingValue(const QString& text);
// The rows of each referrer table (in the frame's order) that point at the key, through FindStuff.
QList<int> CountReferrers(TdmGlobal& dm, const FrameSide& frame, int key);
// Deletes the key's rows from every table of the deletion order, the master last, in one transaction
// (a level of one already open). A failure rolls every table back and reaches the caller.
void DeleteMasterRecord(TdmGlobal& dm, const FrameSide& frame, int key);

} // namespace kolvik
