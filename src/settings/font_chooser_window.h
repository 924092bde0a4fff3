#pragma once
#include "settings/font_size_range.h"

#include <QDialog>
#include <QFont>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;

// The font chooser's window ("Carattere"): face, style, size within the
// caller's range and, when a colour is offered, the effects: strikeout,
// underline and one of the sixteen basic colours.
class FontChooserWindow : public QDialog
{
    Q_OBJECT
public:
    // colour: 0x00BBGGRR, or NoColour to offer no effects.
    FontChooserWindow(const QFont &font, qint32 colour, FontSizeRange sizes, QWidget *owner = nullptr);

    QFont chosenFont() const;
    qint32 chosenColour() const;

private:
    void fillColours(qint32 colour);
    void showSample();

    QFont m_initialFont;
    qint32 m_initialColour;
    QComboBox *m_face;
    QComboBox *m_style;
    QDoubleSpinBox *m_size;
    QGroupBox *m_effects;
    QCheckBox *m_strikeOut;
    QCheckBox *m_underline;
    QComboBox *m_colour;
    QLabel *m_sample;
};
