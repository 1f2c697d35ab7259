#pragma once

#include <QString>
#include <QStringList>

namespace plj::client::templates {

// A function that template expressions call as "$(#name(parameters) path)".
class TEvalFunction {
public:
    TEvalFunction(QString name, int parameterCount)
        : name_(std::move(name)), parameterCount_(parameterCount) {}
    virtual ~TEvalFunction() = default;
    TEvalFunction(const TEvalFunction&) = delete;
    TEvalFunction& operator=(const TEvalFunction&) = delete;

    const QString& name() const { return name_; }
    int parameterCount() const { return parameterCount_; }

    // The value of a call with the evaluated parameters and the path written after the call.
    virtual QString evaluate(const QStringList& parameters, const QString& path) const = 0;

private:
    QString name_;
    int parameterCount_;
};

}  // namespace plj::client::templates
