#pragma once
#include "teacher/collection_report.h"

#include <QWidget>

class CardPreview;
class QLabel;
class QPushButton;

// The card the teacher has selected: its cards as dealt and joined, its files,
// what the checker remarks, and what can be done with it.
class CardDetails : public QWidget
{
    Q_OBJECT
public:
    explicit CardDetails(QWidget *parent = nullptr);

    // folder: where the card's files are.
    void showCard(const QString &folder, const CollectionCard &card);
    void clear();
    // Whether the card's files may be changed; listening stays either way.
    void setEditable(bool editable);

signals:
    void listenRequested();
    void renameRequested();
    void replacePictureRequested();
    void replaceVoiceRequested();
    void deleteRequested();

private:
    void enableActions(bool on, bool hasRecording);

    QLabel *m_word;
    CardPreview *m_preview;
    QLabel *m_files;
    QLabel *m_remarks;
    QPushButton *m_listen;
    QPushButton *m_rename;
    QPushButton *m_replacePicture;
    QPushButton *m_replaceVoice;
    QPushButton *m_delete;
    bool m_editable = true;
    bool m_shown = false;
};
