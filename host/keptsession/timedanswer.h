// Hands the answer of one secret store call to its caller exactly once: the store's own, or "did
// not answer in time" when the time-out passes first; whatever comes second is ignored. It deletes
// itself once it has answered. Give it a parent that goes with the store: deleting it before it
// answered drops the call without an answer, and a job that ends later then reaches nothing.
#pragma once

#include "secretstore.h"

#include <QObject>
#include <QTimer>

class TimedAnswer : public QObject
{
public:
    TimedAnswer(int timeoutMs, SecretStore::Done done, QObject *parent);

    // The store's answer; ignored after the time-out's.
    void give(const SecretStore::Answer &answer);

private:
    QTimer mTimeout;
    SecretStore::Done mDone; // empty once answered
};
