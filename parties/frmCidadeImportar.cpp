/*
 * Copies cities from an Access file into the Cidade table, adding those missing and, if asked,
 * refreshing the DDD and IBGE codes of those already there. frmCidadeImportar::importar confirms
 * with the user, checks that the file exists, packs the form's choices into the options and calls
 * importarCidades. That function reads the file on a connection of its own, writes through
 * goConexao and reports each row back to the form's labels by callback. Errors that leave it as
 * exceptions are caught in importar, which restores the cursor and shows a message.
 */
#include "parties/frmCidadeImportar.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "common/tela.h"
#include "parties/campos.h"
#include "platform/db/conexao.h"
#include "platform/ui/combo.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace pessoas {

namespace {
// Blank source text becomes a null QVariant, so the column gets NULL and not an empty string.
QVariant textoFonte(const db::Valor& v)
{
    const QString t = v.toString().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}
} // namespace

// Walks the source rows one by one and matches each by name and state in upper case, so Campinas
// and CAMPINAS under SP are one city. A match is updated or left alone; a miss is inserted if its
// state is known. pfProgresso may be empty.
bool importarCidades(const QString& psArquivo, const OpcoesImportacaoCidades& opcoes,
                     const std::function<void(const QString&, const QString&, const QString&)>& pfProgresso)
{
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = psArquivo;
    auto fonte = db::Conexao::abrir(p);
    QString sql = QStringLiteral("SELECT CodIBGE, CEP, Cidade, UF, DDD FROM Cidades");
    QVariantList filtro;
    if (!opcoes.todos) {
        sql += QStringLiteral(" WHERE UF = ?");
        filtro << opcoes.uf;
    }
    sql += QStringLiteral(" ORDER BY UF");
    db::Recordset rs = fonte->consultar(sql, filtro, db::Cursor::Cliente);
    // Needed before the loop, since the percentage is worked out from the first row on.
    const int total = rs.recordCount();
    const long unidade = ui::servicos().unidadeAtual();
    for (int n = 1; !rs.eof(); rs.moveNext(), ++n) {
        const QString cidade = rs.campo(QStringLiteral("Cidade")).toString().trimmed();
        const QString uf = rs.campo(QStringLiteral("UF")).toString().trimmed().toUpper();
        // With 99 rows, row 50 shows 50 * 100 / 100 - 1, that is 49, and the last row 98, so the
        // figure stops short of 100.
        if (pfProgresso)
            pfProgresso(gfFormatarNumeroBrasil(n * 100.0 / (total + 1) - 1, 2) + QLatin1Char('%'), uf,
                        cidade.toUpper());
        db::Recordset existente = goConexao->consultar(
            QStringLiteral("SELECT Cidade.CidadeID, Cidade.Descricao FROM Cidade INNER JOIN Estado ON "
                           "Cidade.EstadoID = Estado.EstadoID WHERE UPPER(Cidade.Descricao) = ? AND "
                           "UPPER(Estado.UF) = ?"),
            {cidade.toUpper(), uf});
        if (existente.eof()) {
            db::Recordset estado =
                goConexao->consultar(QStringLiteral("SELECT EstadoID FROM Estado WHERE UF = ?"), {uf});
            if (estado.eof()) continue; // no such state: skipped
            const long estadoID = gfTratarNuloInteiro(estado.campo(0));
            estado.fechar();
            // A key taken by another workstation meanwhile is retried with a fresh one.
            gfInserirComNovoID(QStringLiteral("Cidade"), [&](long chave) {
                // This may run more than once, and only chave differs between the calls: the
                // source row stays where it is until the insert is done.
                return gfExecutarSQL(QStringLiteral("INSERT INTO Cidade (UnidadeOperacionalID, CidadeID, Descricao, "
                                                    "PrefixoDDD, CidadeIBGE, EstadoID) VALUES (?, ?, ?, ?, ?, ?)"),
                                     opcoes.permissao, true,
                                     {qlonglong(unidade), qlonglong(chave), gfFormatarNomeProprio(cidade),
                                      textoFonte(rs.campo(QStringLiteral("DDD"))),
                                      textoFonte(rs.campo(QStringLiteral("CodIBGE"))), qlonglong(estadoID)});
            });
        } else if (opcoes.atualizarDDD || opcoes.atualizarIBGE) {
            // Assigning Descricao to itself changes nothing but gives the list a first entry, so
            // the optional parts can be joined the same way: with only DDD asked for, the text is
            // Descricao = Descricao, PrefixoDDD = ?.
            QStringList sets{QStringLiteral("Descricao = Descricao")};
            QVariantList v;
            if (opcoes.atualizarDDD) {
                sets << QStringLiteral("PrefixoDDD = ?");
                v << textoFonte(rs.campo(QStringLiteral("DDD")));
            }
            if (opcoes.atualizarIBGE) {
                sets << QStringLiteral("CidadeIBGE = ?");
                v << textoFonte(rs.campo(QStringLiteral("CodIBGE")));
            }
            // The key goes last because its placeholder follows those of the SET list.
            v << qlonglong(gfTratarNuloInteiro(existente.campo(0)));
            gfExecutarSQL(QStringLiteral("UPDATE Cidade SET %1 WHERE CidadeID = ?").arg(sets.join(QLatin1String(", "))),
                          opcoes.permissao, true, v);
        }
    }
    return true;
}

} // namespace pessoas

frmCidadeImportar::frmCidadeImportar(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCidadeImportar"));
    setWindowTitle(QStringLiteral("Importar Cidades"));
    definirFilhoMdi(false);
    auto* g = new QGridLayout(this);
    optTodos = new QRadioButton(QStringLiteral("Todos"), this);
    optTodos->setObjectName(QStringLiteral("optTodos"));
    optEstado = new QRadioButton(QStringLiteral("Estado"), this);
    optEstado->setObjectName(QStringLiteral("optEstado"));
    cmbEstado = new ui::Combo(this);
    cmbEstado->setObjectName(QStringLiteral("cmbEstado"));
    chkDDD = new QCheckBox(QStringLiteral("DDD"), this);
    chkDDD->setObjectName(QStringLiteral("chkDDD"));
    chkIBGE = new QCheckBox(QStringLiteral("IBGE"), this);
    chkIBGE->setObjectName(QStringLiteral("chkIBGE"));
    panPercentual = new QLabel(this);
    panUF = new QLabel(this);
    panCidade = new QLabel(this);
    btnImportar = new QPushButton(QStringLiteral("Importar"), this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    g->addWidget(optTodos, 0, 0);
    g->addWidget(optEstado, 0, 1);
    g->addWidget(cmbEstado, 0, 2);
    g->addWidget(chkDDD, 1, 0);
    g->addWidget(chkIBGE, 1, 1);
    g->addWidget(panPercentual, 2, 0);
    g->addWidget(panUF, 2, 1);
    g->addWidget(panCidade, 2, 2);
    g->addWidget(btnImportar, 3, 1);
    g->addWidget(btnSair, 3, 2);
    connect(optEstado, &QRadioButton::clicked, this, &frmCidadeImportar::aplicarOpcao);
    // Reloads the states each time the list opens. The text in the box is kept aside before the
    // combo is cleared and put back afterwards, so opening the list does not lose the choice.
    connect(cmbEstado, &ui::Combo::abrindoLista, this, [this] {
        QString texto = cmbEstado->texto();
        cmbEstado->limpar();
        db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT EstadoID, UF, Nome FROM Estado ORDER BY UF"));
        for (; !rs.eof(); rs.moveNext())
            cmbEstado->adicionarItem(rs.campo(1).toString() + QStringLiteral(" - ") + rs.campo(2).toString(),
                                     gfTratarNuloInteiro(rs.campo(0)));
        cmbEstado->setEditText(texto);
    });
    connect(btnImportar, &QPushButton::clicked, this, &frmCidadeImportar::importar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmCidadeImportar::aoCarregar()
{
    gfCentralizarFormulario(this);
    // Checked before msLimpar, whose call to aplicarOpcao reads the radio buttons and so disables
    // the state combo.
    optTodos->setChecked(true);
    msLimpar();
}

void frmCidadeImportar::aplicarOpcao() { cmbEstado->setEnabled(optEstado->isChecked()); }

void frmCidadeImportar::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    cmbEstado->definirTag(QString());
    cmbEstado->limpar();
    cmbEstado->setEditText(QString());
    aplicarOpcao();
    panPercentual->clear();
    panUF->clear();
    panCidade->clear();
}

void frmCidadeImportar::importar()
{
    // Any answer but Sim ends here, before anything is read or written.
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a importação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario) != ui::Resposta::Sim)
        return;
    const QString arquivo = QDir(gsCaminhoRede).filePath(QStringLiteral("Quendra.MDB"));
    if (!QFileInfo::exists(arquivo)) {
        ui::dialogos().mensagem(QStringLiteral("Banco de dados de cidades, não foi localizado"), ui::Botoes::Ok,
                                ui::Icone::Critico, gsUsuario);
        return;
    }
    pessoas::OpcoesImportacaoCidades o;
    o.todos = optTodos->isChecked();
    // Items read as code, dash, name, so SP - São Paulo gives SP, the form that the WHERE clause
    // on UF expects.
    o.uf = cmbEstado->texto().left(2).toUpper();
    o.atualizarDDD = chkDDD->isChecked();
    o.atualizarIBGE = chkIBGE->isChecked();
    o.permissao = permissao_;
    ui::servicos().definirCursorOcupado(true);
    try {
        // The callback runs inside the import, on the same thread, so the percentage is repainted
        // at once instead of waiting for the event loop.
        pessoas::importarCidades(arquivo, o, [this](const QString& pct, const QString& uf, const QString& cidade) {
            panPercentual->setText(pct);
            panUF->setText(uf);
            panCidade->setText(cidade);
            panPercentual->repaint();
        });
    } catch (const std::exception& e) {
        // The busy cursor is lifted before the dialog opens, and the method then returns, so the
        // closing message below appears only when importarCidades ended without an exception.
        ui::servicos().definirCursorOcupado(false);
        gfMostrarMensagemRodape(QStringLiteral("Erro ao tentar acessar a base de dados de Cidade."));
        // A database error carries its own description; other exceptions give only what(), read as
        // UTF-8.
        const auto* bd = dynamic_cast<const db::ErroBD*>(&e);
        ui::dialogos().mensagem(bd ? bd->descricao() : QString::fromUtf8(e.what()), ui::Botoes::Ok,
                                ui::Icone::Critico, gsUsuario);
        return;
    }
    ui::servicos().definirCursorOcupado(false);
    ui::dialogos().mensagem(QStringLiteral("Importação finalizada"), ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
}
