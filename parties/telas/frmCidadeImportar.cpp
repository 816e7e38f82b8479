#include "parties/telas/frmCidadeImportar.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "common/telas/tela.h"
#include "common/telas/combos.h"
#include "platform/db/conexao.h"
#include "platform/ui/combo.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

frmCidadeImportar::frmCidadeImportar(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCidadeImportar"));
    setWindowTitle(QStringLiteral("Importar Cidades"));
    definirFilhoMdi(false);
    auto* g = new QGridLayout(this);
    chkAtualizaIBGE =
        new QCheckBox(QStringLiteral("Atualizar o código do IBGE, caso já exista o cadastro da cidade."), this);
    chkAtualizaIBGE->setObjectName(QStringLiteral("chkAtualizaIBGE"));
    chkAtualizaDDD =
        new QCheckBox(QStringLiteral("Atualizar o código do DDD, caso já exista o cadastro da cidade."), this);
    chkAtualizaDDD->setObjectName(QStringLiteral("chkAtualizaDDD"));
    fraEstado = new QGroupBox(QStringLiteral("Estados"), this);
    fraEstado->setObjectName(QStringLiteral("fraEstado"));
    auto* le = new QHBoxLayout(fraEstado);
    optEstado = new QRadioButton(QStringLiteral("Estado"), fraEstado);
    optEstado->setObjectName(QStringLiteral("optEstado"));
    optUFTodos = new QRadioButton(QStringLiteral("Todos"), fraEstado);
    optUFTodos->setObjectName(QStringLiteral("optUFTodos"));
    cmbDescricao = new ui::Combo(fraEstado);
    cmbDescricao->setObjectName(QStringLiteral("cmbDescricao"));
    cmbDescricao->definirEnterClica(true);
    le->addWidget(optEstado);
    le->addWidget(optUFTodos);
    le->addWidget(cmbDescricao, 1);
    auto rotulo = [this](const QString& t) { return new QLabel(t, this); };
    panPercentual = rotulo({});
    panPercentual->setObjectName(QStringLiteral("panPercentual"));
    panUF = rotulo({});
    panUF->setObjectName(QStringLiteral("panUF"));
    panCidade = rotulo({});
    panCidade->setObjectName(QStringLiteral("panCidade"));
    btnImportar = new QPushButton(QStringLiteral("Importar"), this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    g->addWidget(chkAtualizaIBGE, 0, 0, 1, 4);
    g->addWidget(chkAtualizaDDD, 1, 0, 1, 4);
    g->addWidget(fraEstado, 2, 0, 1, 4);
    g->addWidget(rotulo(QStringLiteral("Andamento")), 3, 0);
    g->addWidget(panPercentual, 3, 1);
    g->addWidget(rotulo(QStringLiteral("Estado:")), 4, 0);
    g->addWidget(panUF, 4, 1);
    g->addWidget(rotulo(QStringLiteral("Cidade:")), 5, 0);
    g->addWidget(panCidade, 5, 1, 1, 3);
    g->addWidget(btnImportar, 6, 1);
    g->addWidget(btnLimpar, 6, 2);
    g->addWidget(btnSair, 6, 3);
    connect(optEstado, &QRadioButton::clicked, this, &frmCidadeImportar::aplicarOpcao);
    // Items read "UF - Nome"; the typed text matches the start of the abbreviation.
    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPesquisa(cmbDescricao, nullptr, QStringLiteral("Estado"), QStringLiteral("EstadoID"),
                              QStringLiteral("UF"), QStringLiteral("Nome"), false, false);
    });
    connect(cmbDescricao, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
        cmbDescricao->definirTag(cmbDescricao->dadoSelecionado());
    });
    ui::aoFocar(cmbDescricao, [this] { gfSelecionarTexto(cmbDescricao); });
    connect(btnImportar, &QPushButton::clicked, this, &frmCidadeImportar::importar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        cmbDescricao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmCidadeImportar::aoCarregar()
{
    gfCentralizarFormulario(this);
    optUFTodos->setChecked(true);
    msLimpar();
}

// "Todos" leaves the combo as it is until the next clearing; the import ignores it then.
void frmCidadeImportar::aplicarOpcao()
{
    const bool estado = optEstado->isChecked();
    cmbDescricao->setEnabled(estado);
    QPalette p = cmbDescricao->palette();
    p.setColor(QPalette::Base, estado ? QColor(Qt::white) : fraEstado->palette().color(QPalette::Window));
    cmbDescricao->setPalette(p);
}

void frmCidadeImportar::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    cmbDescricao->definirTag(QString());
    cmbDescricao->limpar();
    cmbDescricao->definirTexto(QString());
    aplicarOpcao();
    panPercentual->clear();
    panUF->clear();
    panCidade->clear();
}

void frmCidadeImportar::importar()
{
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a importação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    const QString arquivo = QDir(gsCaminhoRede).filePath(QStringLiteral("Quendra.MDB"));
    if (!QFileInfo::exists(arquivo)) {
        ui::dialogos().mensagem(QStringLiteral("Banco de dados de cidades, não foi localizado"), ui::Botoes::Ok,
                                ui::Icone::Critico, gsUsuario);
        return;
    }
    pessoas::OpcoesImportacaoCidades o;
    o.todos = optUFTodos->isChecked();
    o.uf = cmbDescricao->texto().left(2).toUpper();
    o.atualizarDDD = chkAtualizaDDD->isChecked();
    o.atualizarIBGE = chkAtualizaIBGE->isChecked();
    o.permissao = permissao_;
    ui::servicos().definirCursorOcupado(true);
    QStringList recusadas;
    try {
        pessoas::importarCidades(
            arquivo, o,
            [this](const QString& pct, const QString& uf, const QString& cidade) {
                panPercentual->setText(pct);
                panUF->setText(uf);
                panCidade->setText(cidade);
                panPercentual->repaint();
            },
            &recusadas);
    } catch (const std::exception& e) {
        ui::servicos().definirCursorOcupado(false);
        gfMostrarMensagemRodape(QStringLiteral("Erro ao tentar acessar a base de dados de Cidade."));
        const auto* bd = dynamic_cast<const db::ErroBD*>(&e);
        ui::dialogos().mensagem(bd ? bd->descricao() : QString::fromUtf8(e.what()), ui::Botoes::Ok,
                                ui::Icone::Critico, gsUsuario);
        return;
    }
    ui::servicos().definirCursorOcupado(false);
    if (!recusadas.isEmpty()) {
        // Once, at the end: the first ones by name, the rest counted.
        constexpr int kListadas = 30;
        QString texto = QStringLiteral("%1 cidades não foram importadas:").arg(recusadas.size());
        for (const QString& r : recusadas.mid(0, kListadas)) texto += QChar(13) + r;
        if (recusadas.size() > kListadas)
            texto += QChar(13) + QStringLiteral("... e mais %1.").arg(recusadas.size() - kListadas);
        ui::dialogos().mensagem(texto, ui::Botoes::Ok, ui::Icone::Exclamacao, gsUsuario);
    }
    ui::dialogos().mensagem(QStringLiteral("Importação finalizada"), ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
}
