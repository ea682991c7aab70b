/*
 * Passes a dataset's notices on to connected controls as signals and to follower datasets by
 * direct call. SetDataSet keeps the link two-sided by registering this source with the dataset,
 * which then calls relay when it has something to report. Followers are told after the signals,
 * and a pure state change does not reach them.
 */
#include "platform/data/DataSource.h"

namespace vandra::data {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(Dataset* dataset, QObject* parent) : QObject(parent)
{
    SetDataSet(dataset);
}

DataSource::~DataSource()
{
    if (m_dataset)
        m_dataset->removeDataSource(this);
    // Followers are unlinked directly, so they do not read again while this source goes away.
    for (Dataset* follower : std::as_const(m_followers))
        follower->m_followed = nullptr;
}

void DataSource::SetDataSet(Dataset* dataset)
{
    if (dataset == m_dataset)
        return;
    if (m_dataset)
        m_dataset->removeDataSource(this);
    m_dataset = dataset;
    if (m_dataset)
        m_dataset->addDataSource(this);
    emit dataSetReplaced();
    emit activeChanged(m_dataset && m_dataset->Active());
    emit dataChanged();
    followersChanged();
}

DatasetState DataSource::State() const
{
    return m_dataset ? m_dataset->State() : DatasetState::Inactive;
}

void DataSource::relay(int notice, int fieldIndex)
{
    switch (Dataset::Notice(notice)) {
    case Dataset::Notice::Active:
        emit activeChanged(m_dataset && m_dataset->Active());
        emit dataChanged();
        break;
    case Dataset::Notice::State:
        emit stateChanged();
        return;  // a state change alone moves no follower
    case Dataset::Notice::Scroll:
        emit recordChanged();
        break;
    case Dataset::Notice::Data:
        emit dataChanged();
        break;
    case Dataset::Notice::FieldValue:
        emit fieldChanged(fieldIndex);
        break;
    }
    followersChanged();
}

void DataSource::followersChanged()
{
    // Walks a copy, since a follower reading again can run handlers that change m_followers.
    for (Dataset* follower : QList<Dataset*>(m_followers))
        follower->masterChanged();
}

void DataSource::addFollower(Dataset* follower)
{
    if (!m_followers.contains(follower))
        m_followers.append(follower);
}

void DataSource::removeFollower(Dataset* follower)
{
    m_followers.removeAll(follower);
}

} // namespace vandra::data
