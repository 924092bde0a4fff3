#pragma once
#include <QObject>
#include <QString>

class QLocalServer;

// One teacher's window per collection. A window listens on a local socket named
// after the collection's folder; a later start on the same collection hands its
// lesson file (or nothing) to that window and leaves, and the window comes to
// the front with the file.

// The socket's full path: in the runtime folder (or the temporary one), with the
// user's id and a hash of the folder, so that no other user or collection shares it.
QString windowDoorName(const QString &collectionFolder);

// Gives the file (absolute; empty just to raise the window) to the window
// listening at name; true when one took it.
bool knockOnWindowDoor(const QString &name, const QString &lessonFile);

// Listens for later starts on the collection.
class WindowDoor : public QObject
{
    Q_OBJECT
public:
    explicit WindowDoor(QObject *parent = nullptr);

    // Starts listening; false when no socket can be made there (the window then stands alone).
    bool open(const QString &name);

signals:
    // A later start came, with its lesson file or an empty path.
    void knocked(const QString &lessonFile);

private:
    void take();

    QLocalServer *m_server;
};
