/*
 * The emphasis dialog; its check returns empty text, so any chosen level is accepted.
 */
#pragma once

#include "ssml/dialogs/attributedialog.h"

class QComboBox;

// The emphasis dialog: the level.
class TFormEmphasisattibute : public AttributeDialog
{
    Q_OBJECT
public:
    explicit TFormEmphasisattibute(QWidget *parent = nullptr);

    QString genattibute() override;

    QComboBox *ComboBox1;

protected:
    void fillControls() override;
    QString check() override { return {}; }
};
