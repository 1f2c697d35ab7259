#pragma once

#include "client/shell/TPLJForm.h"

#include <QStringList>

namespace plj::client::test {

// A window on the form base that records what the base asks of it.
class TestForm : public TPLJForm {
public:
    explicit TestForm(const QString& name = QStringLiteral("TestForm")) {
        setObjectName(name);
        setWindowTitle(name);
    }

    void reloadData() override { ++reloads; }
    bool checkItemChanged(const QString& part) override { return changed.contains(part); }
    void dirtyDataChangeCallback(bool dirty, const QString& part) override {
        callbacks.append((dirty ? QStringLiteral("+") : QStringLiteral("-")) + part);
    }
    void unload() override { ++unloads; }

    int reloads = 0;
    int unloads = 0;
    int shown = 0;
    QStringList changed;
    QStringList callbacks;

protected:
    void formShown() override { ++shown; }
};

}  // namespace plj::client::test
