/*
 * Runs a maintenance screen for a table with an id and a description, driven by a configuration
 * and by hooks for extra fields. The combo's tag holds the loaded id: picking a row sets it and
 * msMontar reads the row, while 0 means a new record. gravar checks the fields and looks for
 * duplicates, may ask for confirmation, then updates or inserts according to that id and clears
 * the screen. The window's own tag is the write permission handed to each statement. Loading and
 * clearing reset the change watcher, which decides whether closing asks about unsaved edits.
 */
#include "common/telas/cadastro_simples.h"

#include "common/telas/alteracoes.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "common/telas/tela.h"
#include "platform/db/conexao.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cadastros {

// cfg_ takes over configuracao, so the body reads the names from cfg_ alone. The watcher has this
// form as parent and is deleted with it.
CadastroSimples::CadastroSimples(ConfiguracaoCadastro configuracao, QWidget* pai)
    : ui::Formulario(pai), cfg_(std::move(configuracao)), alteracoes_(new comum::VigiaAlteracoes(this))
{
    setObjectName(cfg_.nomeForm);
    setWindowTitle(cfg_.titulo);
    auto* principal = new QVBoxLayout(this);
    grade_ = new QGridLayout;
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Descrição"), this);
    cmbDescricao = ui::criar<ui::Combo>("cmbDescricao", this);
    grade_->addWidget(lblDescricao, 0, 0);
    grade_->addWidget(cmbDescricao, 0, 1);
    principal->addLayout(grade_);
    auto* botoes = new QHBoxLayout;
    auto botao = [&](QPushButton*& b, const char* nome, const char* texto) {
        b = ui::botao(nome, QString::fromUtf8(texto), this);
        botoes->addWidget(b);
    };
    botao(btnGravar, "btnGravar", "&Gravar");
    botao(btnExcluir, "btnExcluir", "&Excluir");
    botao(btnLimpar, "btnLimpar", "&Limpar");
    botao(btnSair, "btnSair", "&Sair");
    principal->addLayout(botoes);

    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        preencherLista();
    });
    connect(cmbDescricao, &ui::Combo::clique, this, &CadastroSimples::aoClicarDescricao);
    // With enterGrava, Enter presses btnGravar and F5 loads the chosen row; otherwise Enter itself
    // clicks the combo.
    if (cfg_.enterGrava) {
        ui::aoDigitar(cmbDescricao, [this](int& c) {
            if (c == ui::tecla::Enter) {
                gfAcionarBotao(btnGravar, c);
                c = 0;
            }
        });
        ui::aoTeclar(cmbDescricao, [this](int& c, Qt::KeyboardModifiers) {
            if (c == ui::tecla::F5) aoClicarDescricao();
        });
    } else {
        cmbDescricao->definirEnterClica(true);
    }
    ui::aoFocar(cmbDescricao, [this] { gfSelecionarTexto(cmbDescricao); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { gravar(); });
    connect(btnExcluir, &QPushButton::clicked, this, &CadastroSimples::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        cmbDescricao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    // Picking a row from the list loads it; typing a description is an edit.
    alteracoes_->soDigitacao(cmbDescricao);
}

long CadastroSimples::idCarregado() const { return cmbDescricao->tag().toLong(); }

void CadastroSimples::definirIdCarregado(long id)
{
    if (id == 0)
        cmbDescricao->definirTag(QString());
    else
        cmbDescricao->definirTag(id);
}

// The "1" or "0" that the access check left in the window's Tag; an empty Tag gives 0, which is no
// right to write.
qint16 CadastroSimples::permissao() const { return qint16(tag().toInt()); }

void CadastroSimples::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

bool CadastroSimples::aoConsultarDescarga(ui::MotivoDescarga motivo)
{
    // These two reasons close without the question, so unsaved edits are given up.
    if (motivo == ui::MotivoDescarga::Sistema || motivo == ui::MotivoDescarga::Tarefas) return true;
    // There is no second confirmation: answering "Sim" to the closing question already asked for
    // the save.
    return comum::gfLiberarSaidaComAlteracoes(*alteracoes_, [this] { return gravar(false); });
}

void CadastroSimples::preencherLista()
{
    gfMontarComboPesquisa(cmbDescricao, lblDescricao, cfg_.tabela, colunaID(), cfg_.colunaDescricao, {}, false, false);
}

void CadastroSimples::aoClicarDescricao()
{
    // Moving through the list with the arrows loads nothing, and a negative index means no row is
    // chosen.
    if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
    definirIdCarregado(cmbDescricao->dadoSelecionado());
    msMontar();
}

void CadastroSimples::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    definirIdCarregado(0);
    cmbDescricao->limpar();
    cmbDescricao->setEditText(QString());
    btnExcluir->setEnabled(false);
    btnGravar->setEnabled(true);
    limparExtras();
    // The members' fields exist by now (the first clearing runs at load).
    alteracoes_->vigiar(this);
    alteracoes_->esquecer();
}

void CadastroSimples::msMontar()
{
    // The description is field 0 and the extra columns follow from 1, in the order of
    // colunasExtras(); montarExtras gets the recordset in that order.
    QString colunas = cfg_.colunaDescricao;
    for (const QString& c : colunasExtras()) colunas += QStringLiteral(", ") + c;
    btnExcluir->setEnabled(false);
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(colunas, cfg_.tabela, colunaID()),
        {qlonglong(idCarregado())});
    // The row may have gone since the list was filled. With the id at 0 a save inserts instead of
    // updating nothing.
    if (rs.eof()) {
        // Nothing of a previous row may stay on screen to be saved over this id.
        definirIdCarregado(0);
        limparExtras();
        return;
    }
    btnExcluir->setEnabled(true);
    cmbDescricao->setEditText(rs.campo(0).toString());
    montarExtras(rs);
    rs.fechar();
    alteracoes_->esquecer();
    // Rows with negative ids can be viewed but not saved or deleted. This stands after the
    // enabling of btnExcluir above, which would undo it.
    if (cfg_.negativosSomenteLeitura && idCarregado() < 0) {
        btnGravar->setEnabled(false);
        btnExcluir->setEnabled(false);
    }
}

bool CadastroSimples::mfConsistirDados()
{
    if (!gfConsistirCampoObrigatorio(cmbDescricao, lblDescricao, giNivelExperiencia)) return false;
    if (!gfConsistirCampoTamanho(cmbDescricao, lblDescricao, cfg_.tamanho, giNivelExperiencia)) return false;
    return consistirExtras();
}

bool CadastroSimples::mfVerificarDuplicidade()
{
    // The parenthesis keeps whatever condicaoDuplicidade adds, even an OR, apart from the id test:
    // WHERE (description = ? ...) AND id <> ?. Values must join p in the order of their question
    // marks: description, extras, id.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE (%3 = ?").arg(colunaID(), cfg_.tabela, cfg_.colunaDescricao);
    QVariantList p{cmbDescricao->texto().trimmed()};
    condicaoDuplicidade(sql, p);
    sql += QLatin1Char(')');
    // An existing record would otherwise find itself and be refused under its own description.
    if (idCarregado() != 0) {
        sql += QStringLiteral(" AND %1 <> ?").arg(colunaID());
        p << qlonglong(idCarregado());
    }
    db::Recordset rs = goConexao->consultar(sql, p);
    const bool existe = !rs.eof();
    rs.fechar();
    if (!existe) {
        ui::definirCorTexto(lblDescricao, Qt::black);
        return true;
    }
    ui::definirCorTexto(lblDescricao, kCorFalhaCampo);
    gfMostrarMensagemRodape(cfg_.mensagemDuplicado);
    if (cfg_.caixaDuplicado && giNivelExperiencia == 1)
        ui::dialogos().mensagem(cfg_.mensagemDuplicado, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
    cmbDescricao->setFocus();
    return false;
}

int CadastroSimples::msInserir()
{
    return gfInserirComNovoID(cfg_.tabela, [this](long chave) {
        // Set before valoresExtras runs, so the hook can already read the new key through
        // idCarregado().
        definirIdCarregado(chave);
        QStringList colunas;
        QVariantList valores;
        if (cfg_.gravaUnidade) {
            colunas << QStringLiteral("UnidadeOperacionalID");
            valores << qlonglong(ui::servicos().unidadeAtual());
        }
        colunas << colunaID() << cfg_.colunaDescricao;
        valores << qlonglong(chave) << cmbDescricao->texto().trimmed();
        // Must add one value for each column, since one ? is written per column and the values are
        // bound by position.
        valoresExtras(colunas, valores, true);
        QStringList marcas;
        for (int i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
        return gfExecutarSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(cfg_.tabela, colunas.join(QLatin1String(", ")), marcas.join(QLatin1String(", "))),
                             permissao(), true, valores);
    });
}

int CadastroSimples::msAlterar()
{
    QStringList colunas{cfg_.colunaDescricao};
    QVariantList valores{cmbDescricao->texto().trimmed()};
    valoresExtras(colunas, valores, false);
    QStringList sets;
    for (const QString& c : colunas) sets << c + QStringLiteral(" = ?");
    // Last, because the id's ? stands after those of the SET list: with columns A and B the text
    // is SET A = ?, B = ? WHERE id = ?.
    valores << qlonglong(idCarregado());
    return gfExecutarSQL(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(cfg_.tabela, sets.join(QLatin1String(", ")), colunaID()),
        permissao(), true, valores);
}

int CadastroSimples::msExcluir()
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(cfg_.tabela, colunaID()), permissao(), true,
                         {qlonglong(idCarregado())});
}

bool CadastroSimples::gravar(bool perguntar)
{
    ui::CursorOcupado cursor;
    if (!mfConsistirDados()) return false;
    if (!mfVerificarDuplicidade()) return false;
    if (perguntar
        && ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                   gsUsuario)
               != ui::Resposta::Sim)
        return false;
    // Chosen before msLimpar, which resets the id; r keeps the result for the caller.
    const int r = idCarregado() != 0 ? msAlterar() : msInserir();
    msLimpar();
    cmbDescricao->setFocus();
    return r == kSqlExecutado;
}

// btnExcluir is enabled only once msMontar has found a row, so a loaded id stands behind the
// question.
void CadastroSimples::excluir()
{
    ui::CursorOcupado cursor;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a exclusão ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    msExcluir();
    msLimpar();
    cmbDescricao->setFocus();
}

} // namespace cadastros
