#pragma once
// Membership of deposits in deposit groups (dpdg) from both editors: the deposit editor links its
// deposit to a group and unlinks it; the group editor links a deposit, unlinks one and lists its
// deposits. Links are posted and unlinks deleted at once, without a question. Also the "Current links"
// summary of both editors: how many rows of each link table point at the record, and which.
#include <QString>

namespace kolvik {

class TdmGlobal;
class TfmEditorFrame;
struct FrameSide;

// Connects the header's membership buttons and sbLinks of the frame to the handlers below.
void installGroupMembership(TfmEditorFrame& fm);

// Deposit editor: the header's group names are refreshed after every attempt.
void linkDepositToGroup(TfmEditorFrame& fm);
void unlinkDepositFromGroup(TfmEditorFrame& fm);
// Group editor.
void linkDepositToThisGroup(const TfmEditorFrame& fm);
void unlinkDepositFromThisGroup(const TfmEditorFrame& fm);
void displayDepositsOfGroup(const TfmEditorFrame& fm);

// The summary's text for the record of this key, through FindStuff.
QString CurrentLinksText(TdmGlobal& dm, const FrameSide& frame, int key);
// Shows it for the current record in an information box; nothing without a record.
void showCurrentLinks(const TfmEditorFrame& fm);

} // namespace kolvik
