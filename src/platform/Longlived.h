#pragma once
// The windows that exist once for the whole run (pick lists, chooser, progress,
// preferences, review, save-as, about). LongLived<T>() makes the one instance on
// first use and returns it afterwards; start-up calls it in the fixed order, and a
// test that never ran start-up still gets a working instance. The instance is
// deleted when the application quits.
#include <QCoreApplication>
#include <QPointer>

namespace vz {

template<typename T>
T& LongLived()
{
    static QPointer<T> instance;
    if (!instance) {
        instance = new T();
        T* made = instance.data();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, made, [made] { made->deleteLater(); });
    }
    return *instance;
}

} // namespace vz
