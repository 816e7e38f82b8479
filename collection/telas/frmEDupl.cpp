#include "collection/telas/frmEDupl.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/report/erro.h"
#include "platform/report/impressao/impressao.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/listamarcavel.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace cobranca;

namespace {

const QString ksConfirmaDuplicatas = QStringLiteral("Confirma a impressão das Duplicatas ?");
const QString ksDuplicatasCorretas = QStringLiteral("Todas as Duplicatas foram impressas corretamente ?");

bool perguntarDupl(const QString& pergunta)
{
    return ui::dialogos().mensagem(pergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

} // namespace

RotulosDuplicata gfRotulosDuplicataDoTitulo(const TituloDuplicata& t)
{
    RotulosDuplicata r = gfRotulosEmitente(gdtDataTrabalho);
    r.insert(gfRotulosSacado(t.pessoaId));
    r.insert(gfRotulosValores({t.valor,
                               t.vencimento,
                               QStringLiteral("Emissão: ") + t.dataNota.toString(QStringLiteral("dd/MM/yyyy")),
                               QStringLiteral("Nota Fiscal: ") + t.numeroNota,
                               t.valorNota,
                               gfNumeroFatura(t.numeroNota, t.parcela),
                               QString::number(t.parcela),
                               {}}));
    return r;
}

std::function<void(const report::Documento&)>& frmEDupl::impressora()
{
    static std::function<void(const report::Documento&)> f = [](const report::Documento& d) {
        report::Documento primeira = d;
        if (primeira.paginas.size() > 1) primeira.paginas.resize(1);
        report::imprimir(primeira, false);
    };
    return f;
}

frmEDupl::frmEDupl(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmEDupl"));
    setWindowTitle(QStringLiteral("Emissão de Duplicatas"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    chkTodas = ui::marca("chkTodas", QStringLiteral("Marcar/Desmarcar todas as Transações abaixo"), this);
    principal->addWidget(chkTodas);
    lstVenda = ui::criar<ui::ListaMarcavel>("lstVenda", this);
    lstVenda->definirColunas({QStringLiteral("Número NF"), QStringLiteral("Cliente"), QStringLiteral("Data Vencimento"),
                              QStringLiteral("Ordem"), QStringLiteral("Valor da Parcela")});
    for (auto [c, w] :
         {std::pair{0, 1200}, std::pair{1, 4300}, std::pair{2, 1500}, std::pair{3, 700}, std::pair{4, 1600}})
        lstVenda->definirLarguraColuna(c, w);
    lstVenda->definirAlinhamentoColuna(4, Qt::AlignRight | Qt::AlignVCenter);
    principal->addWidget(lstVenda, 1);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Imprimir"), this);
    btnTestar = ui::botao("btnTestar", QStringLiteral("&Testar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnTestar, btnSair}));

    connect(chkTodas, &QCheckBox::clicked, this, [this](bool marcado) {
        if (lstVenda->quantidade() == 0) return;
        lstVenda->marcarTodos(marcado);
        lstVenda->definirAtual(0);
    });
    connect(btnGravar, &QPushButton::clicked, this, [this] { imprimir(false); });
    connect(btnTestar, &QPushButton::clicked, this, [this] { imprimir(true); });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

qint16 frmEDupl::permissao() const { return qint16(tag().toInt()); }

void frmEDupl::aoCarregar()
{
    gfCentralizarFormulario(this);
    msMontarGrid();
}

void frmEDupl::msMontarGrid()
{
    lstVenda->limpar();
    titulos_ = gfTitulosParaDuplicata();
    btnGravar->setEnabled(!titulos_.isEmpty());
    btnTestar->setEnabled(!titulos_.isEmpty());
    for (const TituloDuplicata& t : titulos_)
        lstVenda->adicionarItem(QString::number(t.lancamentoId),
                                {t.numeroNota, t.cliente, t.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                 QString::number(t.parcela), gfFormatarValor(t.valor)});
}

QList<CarimboDuplicata> frmEDupl::msImprimir()
{
    QList<CarimboDuplicata> carimbos;
    for (const QString& chave : lstVenda->chavesMarcadas()) {
        const std::optional<TituloDuplicata> t = gfLerTituloDuplicata(chave.toLong());
        if (!t) continue;
        // Stamped first: a bill whose stamp failed is not printed.
        CarimboDuplicata c;
        const comum::Resultado r = gfCarimbarDuplicata(*t, c, permissao());
        if (!r.ok) {
            comum::mostrarResultado(r, this);
            continue;
        }
        carimbos.append(c);
        auto rel = gfCriarRptDupli();
        gfPreencherRptDupli(*rel, gfRotulosDuplicataDoTitulo(*t));
        try {
            report::Dados linha({QStringLiteral("LancamentoID")});
            linha.acrescentar({qlonglong(t->lancamentoId)});
            impressora()(rel->gerar(linha));
        } catch (const std::exception&) {
            gfMostrarErroRelatorio(ErroRelatorioDesign::TamanhoPapel, {});
        }
    }
    return carimbos;
}

void frmEDupl::imprimir(bool pbTeste)
{
    ui::CursorOcupado ocupado;
    if (!perguntarDupl(ksConfirmaDuplicatas)) return;
    const QList<CarimboDuplicata> carimbos = msImprimir();
    if (pbTeste) {
        comum::mostrarResultado(gfDesfazerCarimbos(carimbos, permissao()), this);
        return;
    }
    if (!perguntarDupl(ksDuplicatasCorretas)) comum::mostrarResultado(gfDesfazerCarimbos(carimbos, permissao()), this);
    msMontarGrid();
}
