/*
 * Shows every favourite voice in a table whose hidden last column keeps the database Id, and
 * repeats the selected row's ten values in a read-only key/value panel beside it. The constructor
 * builds the toolbar, table, panel and status bar, then FormCreate creates the panel rows once and
 * displayall loads the table from TvoiceFavorites. Each selection change refreshes the panel and
 * enables or disables Edit and Delete. Add and edit open TFormFavoritevoiceadd and reload the
 * table only when it reports a save; delete removes by Id and reloads.
 */
#include "voices/tformfavoritevoice.h"

#include "app/appicons.h"
#include "app/platform.h"
#include "voices/tformfavoritevoiceadd.h"
#include "voices/tvoicefavorite.h"
#include "voices/tvoicefavorites.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

namespace {

// Headings in Column enum order; the eleventh is the Id column that the constructor hides.
const QStringList listHeadings = {QStringLiteral("Custom name"),
                                  QStringLiteral("Voice language"),
                                  QStringLiteral("Voice type"),
                                  QStringLiteral("Voice sex"),
                                  QStringLiteral("Voice name"),
                                  QStringLiteral("Speed"),
                                  QStringLiteral("Pitch"),
                                  QStringLiteral("Volume"),
                                  QStringLiteral("Audio device profile"),
                                  QStringLiteral("Display order"),
                                  QStringLiteral("Id")};

// Panel keys in the same order as the first ten columns, so panel row i shows column i of the
// selected row; the Id has no key.
const QStringList detailKeys = {
    QStringLiteral("Customer name"), QStringLiteral("Language"),   QStringLiteral("Voice_type"),
    QStringLiteral("Voice_sex"),     QStringLiteral("Voice_name"), QStringLiteral("Speed"),
    QStringLiteral("Pitch"),         QStringLiteral("Volume"),     QStringLiteral("Audio device profile"),
    QStringLiteral("Orderid")};

// Items are selectable but not editable, so the table and panel only display.
QTableWidgetItem *readOnlyItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QAction *makeAction(QObject *parent, const char *name, const QString &caption, const QString &hint,
                    const QString &picture, const QColor &tint)
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(hint);
    action->setStatusTip(hint);
    action->setIcon(labelIcon(picture, tint));
    return action;
}

} // namespace

TFormFavoritevoice::TFormFavoritevoice(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormFavoritevoice"));
    setWindowTitle(QStringLiteral("Favorite voices"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
    setFixedSize(732, 354);

    // The same three actions serve both the toolbar and the table's context menu, so enabling or
    // disabling one affects both.
    Actadd = makeAction(this, "Actadd", QStringLiteral("New voice"), QStringLiteral("New Voice"), QStringLiteral("+"),
                        QColor(60, 140, 60));
    ActEdit = makeAction(this, "ActEdit", QStringLiteral("Edit voice"), QStringLiteral("Edit voice"),
                         QStringLiteral("\u270E"), QColor(60, 100, 170));
    ActDelete = makeAction(this, "ActDelete", QStringLiteral("Delete voice"), QStringLiteral("Delete Voice"),
                           QStringLiteral("\u2212"), QColor(190, 60, 60));
    connect(Actadd, &QAction::triggered, this, [this] { ActaddExecute(); });
    connect(ActEdit, &QAction::triggered, this, [this] { ActEditExecute(); });
    connect(ActDelete, &QAction::triggered, this, [this] { ActDeleteExecute(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->addAction(Actadd);
    ToolBar1->addAction(ActEdit);
    ToolBar1->addAction(ActDelete);
    layout->addWidget(ToolBar1);

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    ListView1 = new QTableWidget(0, listHeadings.size(), this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHorizontalHeaderLabels(listHeadings);
    // The Id column is filled but hidden; ActEditExecute and ActDeleteExecute read the Id from it.
    ListView1->setColumnHidden(Id, true);
    ListView1->verticalHeader()->hide();
    ListView1->setShowGrid(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setWordWrap(false);
    ListView1->setContextMenuPolicy(Qt::ActionsContextMenu);
    ListView1->addActions({Actadd, ActEdit, ActDelete});
    body->addWidget(ListView1, 1);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedWidth(292);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    ValueListEditorVoiceSetup = new QTableWidget(0, 2, panel);
    ValueListEditorVoiceSetup->setObjectName(QStringLiteral("ValueListEditorVoiceSetup"));
    ValueListEditorVoiceSetup->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Value")});
    ValueListEditorVoiceSetup->verticalHeader()->hide();
    ValueListEditorVoiceSetup->horizontalHeader()->setStretchLastSection(true);
    ValueListEditorVoiceSetup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ValueListEditorVoiceSetup->setSelectionBehavior(QAbstractItemView::SelectRows);
    ValueListEditorVoiceSetup->setSelectionMode(QAbstractItemView::SingleSelection);
    panelLayout->addWidget(ValueListEditorVoiceSetup);
    body->addWidget(panel);
    layout->addLayout(body, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    layout->addWidget(StatusBar1);

    // Every selection change, by click, keyboard or clearing, refreshes the panel and both action
    // states.
    connect(ListView1, &QTableWidget::itemSelectionChanged, this, [this] {
        ListView1SelectItem();
        ActEditUpdate();
        ActDeleteUpdate();
    });
    connect(ListView1, &QTableWidget::cellDoubleClicked, this, [this] { ListView1DblClick(); });

    // FormCreate must run before any selection change, since ListView1SelectItem writes into the
    // panel items it creates.
    FormCreate();
}

void TFormFavoritevoice::FormCreate()
{
    ValueListEditorVoiceSetup->setColumnWidth(0, 100);
    // Resetting to zero first drops any earlier items before the ten new rows are filled.
    ValueListEditorVoiceSetup->setRowCount(0);
    ValueListEditorVoiceSetup->setRowCount(detailKeys.size());
    for (int i = 0; i < detailKeys.size(); ++i) {
        ValueListEditorVoiceSetup->setItem(i, 0, readOnlyItem(detailKeys[i]));
        ValueListEditorVoiceSetup->setItem(i, 1, readOnlyItem(QString()));
    }
    displayall();
}

void TFormFavoritevoice::displayall()
{
    TvoiceFavorites favorites;
    favorites.getlist();

    ListView1->clearSelection();
    // Shrinking to zero rows first drops the old items, so a reload never keeps rows of deleted
    // voices.
    ListView1->setRowCount(0);
    ListView1->setRowCount(static_cast<int>(favorites.favoritelist.size()));
    int row = 0;
    for (const auto &v : favorites.favoritelist) {
        // Values in Column order, so values[column] goes to that column for all eleven columns,
        // the hidden Id included.
        const QString values[] = {v->customname,     v->language,     v->Voice_type, v->Voice_sex,
                                  v->Voice_name,     v->speakingRate, v->pitch,      v->volumeGainDb,
                                  v->Voice_Profiles, v->orderid,      v->Id};
        for (int column = 0; column <= Id; ++column)
            ListView1->setItem(row, column, readOnlyItem(values[column]));
        ++row;
    }

    // Columns of names fit their longest entry; short values fit the heading.
    QHeaderView *header = ListView1->horizontalHeader();
    for (int column : {CustomName, Language, VoiceName, Profile})
        ListView1->resizeColumnToContents(column);
    for (int column : {VoiceType, VoiceSex, Speed, Pitch, Volume, Order})
        ListView1->setColumnWidth(column, header->sectionSizeHint(column));

    // Nothing stays selected or current after a reload; the panel and actions are updated directly
    // because clearing an empty selection emits no selection change.
    ListView1->setCurrentItem(nullptr);
    ListView1SelectItem();
    ActEditUpdate();
    ActDeleteUpdate();
}

int TFormFavoritevoice::selectedRow() const
{
    const QList<QTableWidgetSelectionRange> ranges = ListView1->selectedRanges();
    // With single selection there is at most one range; its top row is the selected row, and -1
    // means none.
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

QString TFormFavoritevoice::cell(int row, int column) const
{
    const QTableWidgetItem *item = ListView1->item(row, column);
    // Empty text for a missing item, so reading an unfilled cell never dereferences null.
    return item ? item->text() : QString();
}

void TFormFavoritevoice::ListView1SelectItem()
{
    const int row = selectedRow();
    // With no selection every panel value is blanked; otherwise panel row i takes column i of the
    // selected row.
    for (int i = 0; i < detailKeys.size(); ++i)
        ValueListEditorVoiceSetup->item(i, 1)->setText(row < 0 ? QString() : cell(row, i));
}

void TFormFavoritevoice::ListView1DblClick()
{
    ActEditExecute();
}

void TFormFavoritevoice::ActaddExecute()
{
    // A blank voice and mode "1" open the dialog for a new voice; the table reloads only if the
    // dialog set notcancel to "1" after a successful save.
    TvoiceFavorite voice;
    TFormFavoritevoiceadd dialog(this);
    dialog.myvoiceFavorite = &voice;
    dialog.setustart(QStringLiteral("1"));
    dialog.exec();
    if (dialog.notcancel == QLatin1String("1"))
        displayall();
}

void TFormFavoritevoice::ActEditExecute()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // The voice is rebuilt from the row's text, including the hidden Id that the dialog's save
    // uses to update that row.
    TvoiceFavorite voice;
    voice.customname = cell(row, CustomName);
    voice.language = cell(row, Language);
    voice.Voice_type = cell(row, VoiceType);
    voice.Voice_sex = cell(row, VoiceSex);
    voice.Voice_name = cell(row, VoiceName);
    voice.speakingRate = cell(row, Speed);
    voice.pitch = cell(row, Pitch);
    voice.volumeGainDb = cell(row, Volume);
    voice.Voice_Profiles = cell(row, Profile);
    voice.orderid = cell(row, Order);
    voice.Id = cell(row, Id);

    TFormFavoritevoiceadd dialog(this);
    dialog.myvoiceFavorite = &voice;
    // A stored number that does not read is reported in the general error
    // box here, rather than thrown through the list's event handler.
    try {
        // Mode "-1" fills the dialog from the voice and hides its Save as new button.
        dialog.setustart(QStringLiteral("-1"));
    } catch (const std::exception &e) {
        platform::prompter().showError(QString::fromUtf8(e.what()));
        return;
    }
    dialog.exec();
    if (dialog.notcancel == QLatin1String("1"))
        displayall();
}

void TFormFavoritevoice::ActEditUpdate()
{
    ActEdit->setEnabled(selectedRow() >= 0);
}

void TFormFavoritevoice::ActDeleteExecute()
{
    // The count is checked before the selection, so with a single voice the message shows even
    // when no row is selected.
    if (ListView1->rowCount() == 1) {
        platform::prompter().showMessage(QStringLiteral("you should have one favorite voice at least.\r\n"
                                                        "Please add antoher favorite voice then delete this "
                                                        "favorite voice!"));
        return;
    }
    const int row = selectedRow();
    if (row < 0)
        return;
    {
        TvoiceFavorites favorites;
        // The row's hidden Id selects what is deleted; the block ends this TvoiceFavorites object
        // before displayall makes its own.
        favorites.deletevoice(cell(row, Id));
    }
    displayall();
}

void TFormFavoritevoice::ActDeleteUpdate()
{
    ActDelete->setEnabled(selectedRow() >= 0);
}

void TFormFavoritevoice::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dialog opens in the middle of the screen, not over its opener.
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}
