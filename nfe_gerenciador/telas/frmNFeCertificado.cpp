#include "nfe_gerenciador/telas/frmNFeCertificado.h"

#include "platform/ui/controles.h"
#include "platform/ui/dialogos.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmNFeCertificado::frmNFeCertificado(const QList<sefaz::Certificado>& certificados, QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("frmNFeCertificado"));
    setWindowTitle(QStringLiteral("Vantorel Dirododi"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(ui::rotulo("lblTexto", QStringLiteral("Selecione o Certificado Digital."), this));
    lstCertificados = ui::criar<QTreeWidget>("lstCertificados", this);
    lstCertificados->setColumnCount(4);
    lstCertificados->setHeaderLabels({QStringLiteral("Emitido para"), QStringLiteral("Número de série"),
                                      QStringLiteral("Válido até"), QStringLiteral("Arquivo")});
    lstCertificados->setRootIsDecorated(false);
    lstCertificados->setSelectionMode(QAbstractItemView::MultiSelection);
    for (const sefaz::Certificado& c : certificados) {
        auto* item = new QTreeWidgetItem(lstCertificados);
        item->setText(0, c.titular);
        item->setText(1, c.legivel ? c.serie : c.motivo);
        item->setText(2, c.legivel ? c.validoAte.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")) : QString());
        item->setText(3, c.arquivo.section(u'/', -1));
    }
    lstCertificados->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    l->addWidget(lstCertificados);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    botoes->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancelar"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    l->addWidget(botoes);
    // The order of the picks: the last one picked counts.
    connect(lstCertificados, &QTreeWidget::itemSelectionChanged, this, [this] {
        QList<int> atuais;
        for (int i = 0; i < lstCertificados->topLevelItemCount(); ++i)
            if (lstCertificados->topLevelItem(i)->isSelected())
                atuais << i;
        escolhidos_.removeIf([&](int i) { return !atuais.contains(i); });
        for (int i : atuais)
            if (!escolhidos_.contains(i))
                escolhidos_ << i;
    });
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString mfObterNumeroCertificado()
{
    QString vencido;
    const QString serie = nfegerenciador::obterNumeroCertificado(
        sefaz::RepositorioCertificados(),
        [](const QList<sefaz::Certificado>& lista) -> QList<int> {
            frmNFeCertificado janela(lista);
            if (ui::dialogos().exibirModal(janela) != QDialog::Accepted)
                return {};
            return janela.escolhidos();
        },
        QDate::currentDate(), &vencido);
    if (!vencido.isEmpty()) ui::dialogos().mensagem(vencido, ui::Botoes::Ok, ui::Icone::Nenhum, QString());
    return serie;
}
