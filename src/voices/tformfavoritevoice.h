#pragma once

#include <QDialog>

class QAction;
class QStatusBar;
class QTableWidget;
class QToolBar;

// The favourite voices manager: lists every favourite voice, shows the
// selected one, and adds, edits and deletes voices. The last voice is never
// deleted. The opener shows it modally and reloads what it shows afterwards.
class TFormFavoritevoice : public QDialog
{
    Q_OBJECT
public:
    explicit TFormFavoritevoice(QWidget *parent = nullptr);

    // Columns of the list; the Id has a column of its own that is never shown.
    enum Column { CustomName, Language, VoiceType, VoiceSex, VoiceName, Speed, Pitch, Volume, Profile, Order, Id };

    void FormCreate();
    // Reloads the list from the database; no row is selected afterwards.
    void displayall();
    void ListView1SelectItem();
    void ListView1DblClick();
    void ActaddExecute();
    void ActEditExecute();
    void ActEditUpdate();
    void ActDeleteExecute();
    void ActDeleteUpdate();

    QToolBar *ToolBar1 = nullptr;
    QTableWidget *ListView1 = nullptr;
    QTableWidget *ValueListEditorVoiceSetup = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QAction *Actadd = nullptr;
    QAction *ActEdit = nullptr;
    QAction *ActDelete = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int selectedRow() const;
    QString cell(int row, int column) const;
};
