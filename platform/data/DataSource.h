#pragma once
// Links data-aware controls and detail datasets to a dataset. Controls connect to its signals, which
// repeat those of the dataset it shows (and tell when it is pointed at another dataset); details and
// parameter queries register as followers and are called directly when the dataset's current row changes.
#include <QList>
#include <QObject>
#include "platform/data/Dataset.h"

namespace vandra::data {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(Dataset* dataset, QObject* parent = nullptr);
    ~DataSource() override;

    Dataset* DataSet() const { return m_dataset; }
    void SetDataSet(Dataset* dataset);
    DatasetState State() const;  // Inactive without a dataset

signals:
    void dataSetReplaced();  // now shows another dataset (or none)
    void activeChanged(bool active);
    void stateChanged();
    void recordChanged();
    void dataChanged();
    void fieldChanged(int fieldIndex);

private:
    friend class Dataset;
    void relay(int notice, int fieldIndex);  // Dataset::Notice
    void followersChanged();
    void addFollower(Dataset* follower);
    void removeFollower(Dataset* follower);

    Dataset* m_dataset = nullptr;
    QList<Dataset*> m_followers;  // details and parameter queries
};

} // namespace vandra::data
