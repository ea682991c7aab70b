#pragma once
// Connects a control's refresh slot to every change its data source reports: another dataset, open or
// close, state, cursor and rows.
#include "platform/data/DataSource.h"

namespace vandra::ui {

template <typename Receiver>
void watchDataSource(data::DataSource* source, Receiver* receiver, void (Receiver::*slot)())
{
    using data::DataSource;
    QObject::connect(source, &DataSource::dataSetReplaced, receiver, slot);
    QObject::connect(source, &DataSource::activeChanged, receiver, slot);
    QObject::connect(source, &DataSource::stateChanged, receiver, slot);
    QObject::connect(source, &DataSource::recordChanged, receiver, slot);
    QObject::connect(source, &DataSource::dataChanged, receiver, slot);
}

} // namespace vandra::ui
