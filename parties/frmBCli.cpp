/*
 * Turns the choices on a search dialog into one parameterised query over Pessoa and lists the
 * people found in a grid. msMontarPesquisa gathers the controls into a CriteriosPesquisa,
 * pesquisarPessoas builds and runs the SQL, and the rows come back to the grid, with a further
 * query per person for the role abbreviations. The field combo and the tables of columns are tied
 * by position alone: the number msMontarCampoBusca gives an item is the place of its column in the
 * table for that group. A double click puts the chosen key in glParametro1 and unloads the form.
 */
#include "parties/frmBCli.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/tela.h"
#include "parties/campos.h"
#include "platform/db/conexao.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"
#include "shell/acesso.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace pessoas {

namespace {
struct Campo {
    const char* item;
    const char* coluna;
    enum { Igual, Padrao, Comeca, Data } comparacao;
};
// The order is a contract: campo 3 in group 0 means the third entry here, Pessoa.Nome. Inserting
// or moving an entry without the same change in msMontarCampoBusca makes the search test another
// column than the one picked.
const Campo kGerais[] = {{"CNPJ/CPF", "Pessoa.CpfCnpj", Campo::Igual},
                         {"Código", "Pessoa.Codigo", Campo::Igual},
                         {"Razão/Nome", "Pessoa.Nome", Campo::Padrao},
                         {"Fantasia/Apelido", "Pessoa.NomeFantasia", Campo::Padrao},
                         {"Inscrição Estadual", "Pessoa.IeRg", Campo::Igual},
                         {"Data Fundação/Nascimento", "Pessoa.DataNascimento", Campo::Data},
                         {"Inscrição Municipal", "Pessoa.Ccm", Campo::Igual},
                         {"Contato", "Pessoa.NomeContato", Campo::Padrao},
                         {"E-mail", "Pessoa.Email", Campo::Padrao},
                         {"Site", "Pessoa.HomePage", Campo::Padrao}};
const Campo kEnderecos[] = {{"Endereço", "PessoaEndereco.Logradouro", Campo::Padrao},
                            {"Número", "PessoaEndereco.Numero", Campo::Igual},
                            {"Complemento", "PessoaEndereco.Complemento", Campo::Padrao},
                            {"CEP", "PessoaEndereco.Cep", Campo::Igual},
                            {"Fones I", "PessoaEndereco.Telefone1", Campo::Igual},
                            {"Fones II", "PessoaEndereco.Telefone2", Campo::Igual},
                            {"Fax", "PessoaEndereco.Fax", Campo::Igual},
                            {"Ponto de Referência", "PessoaEndereco.PontoDeReferencia", Campo::Padrao}};
const Campo kPreferencias[] = {{"Observações", "Pessoa.Observacao", Campo::Comeca}};

// Groups 1 to 4 give the same address list, and anything above 4 the preferences. The pointers
// stay valid after the return because the tables have static lifetime.
QList<const Campo*> camposDoGrupo(int grupo)
{
    QList<const Campo*> l;
    if (grupo == 0)
        for (const Campo& c : kGerais) l << &c;
    else if (grupo <= 4)
        for (const Campo& c : kEnderecos) l << &c;
    else
        for (const Campo& c : kPreferencias) l << &c;
    return l;
}
} // namespace

// The SQL text and the parameter list grow side by side, and the placeholders are filled by
// position, so each added condition must append its values in the same order: roles, kind of
// person, activity, word, address type.
QList<PessoaEncontrada> pesquisarPessoas(const CriteriosPesquisa& c)
{
    QList<PessoaEncontrada> r;
    if (c.classes.isEmpty()) return r; // without a role nothing is listed
    // DISTINCT is needed because the joins multiply rows: a person holding roles 1 and 4, searched
    // with both ticked, would otherwise be listed twice.
    QString sql = QStringLiteral("SELECT DISTINCT Pessoa.PessoaID, Pessoa.TipoPessoaID, Pessoa.CpfCnpj, Pessoa.Codigo, "
                                 "Pessoa.Nome FROM Pessoa INNER JOIN Pessoa_ClassePessoa ON Pessoa.PessoaID = "
                                 "Pessoa_ClassePessoa.PessoaID");
    const bool endereco = c.grupo >= 1 && c.grupo <= 4;
    if (endereco) sql += QStringLiteral(" INNER JOIN PessoaEndereco ON Pessoa.PessoaID = PessoaEndereco.PessoaID");
    if (c.grupo == 5) sql += QStringLiteral(" INNER JOIN PessoaCliente ON Pessoa.PessoaID = PessoaCliente.PessoaID");
    QStringList marcas;
    QVariantList p;
    // One placeholder per role: classes 1, 4 and 6 give IN (?, ?, ?). The early return above keeps
    // this list from being empty, which would leave IN () and break the statement.
    for (int classe : c.classes) {
        marcas << QStringLiteral("?");
        p << classe;
    }
    sql += QStringLiteral(" WHERE Pessoa_ClassePessoa.ClassePessoaID IN (%1) AND Pessoa.TipoPessoaID = ?")
               .arg(marcas.join(QLatin1String(", ")));
    p << c.tipoPessoa;
    // The same number is a key of either table: AtividadeComercialID for kind 2, EstadoCivilID
    // otherwise. Zero means no choice and adds no condition.
    if (c.atividade > 0) {
        sql += c.tipoPessoa == 2 ? QStringLiteral(" AND Pessoa.AtividadeComercialID = ?")
                                 : QStringLiteral(" AND Pessoa.EstadoCivilID = ?");
        p << qlonglong(c.atividade);
    }
    const QList<const Campo*> lista = camposDoGrupo(c.grupo);
    // campo counts from 1 and 0 stands for no field chosen, in which case the word is not used at
    // all.
    if (c.campo >= 1 && c.campo <= lista.size()) {
        const Campo& campo = *lista[c.campo - 1];
        const QString palavra = c.grupo == 0 ? c.palavra : c.palavra.trimmed();
        switch (campo.comparacao) {
        case Campo::Igual:
            sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(campo.coluna));
            p << palavra;
            break;
        // The word is the whole LIKE pattern: without a wildcard typed by the user, Silva finds
        // only a field holding just that, while Silva% also finds longer texts that start with it.
        case Campo::Padrao:
            sql += QStringLiteral(" AND %1 LIKE ?").arg(QLatin1String(campo.coluna));
            p << palavra;
            break;
        case Campo::Comeca:
            sql += QStringLiteral(" AND %1 LIKE ?").arg(QLatin1String(campo.coluna));
            p << QString(palavra + QLatin1Char('%'));
            break;
        // The text is read as day, month, year and bound in ISO form: 05/03/1990 becomes
        // 1990-03-05.
        case Campo::Data:
            sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(campo.coluna));
            p << QDate::fromString(palavra.trimmed(), QStringLiteral("dd/MM/yyyy")).toString(Qt::ISODate);
            break;
        }
        if (endereco) {
            // The group number doubles as the address type, 1 to 4, so the word must be found in
            // an address of the chosen kind.
            sql += QStringLiteral(" AND PessoaEndereco.TipoEnderecoID = ?");
            p << c.grupo;
        }
    }
    sql += QStringLiteral(" ORDER BY Pessoa.Nome");
    db::Recordset rs = goConexao->consultar(sql, p);
    for (; !rs.eof(); rs.moveNext())
        r << PessoaEncontrada{long(gfTratarNuloInteiro(rs.campo(0))), gfTratarNuloInteiro(rs.campo(1)),
                              rs.campo(2).toString(), rs.campo(3).toString(), rs.campo(4).toString()};
    return r;
}

// Each known role adds a space, two letters and a comma, in ascending key order; other roles add
// nothing. Roles 1 and 12 build " Cl, Co," and the last comma is then cut, while the leading space
// stays. A person with none of the four gives an empty string.
QString abreviaturasClasses(long plPessoaID)
{
    QString t;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ClassePessoaID FROM Pessoa_ClassePessoa WHERE PessoaID = ? ORDER BY ClassePessoaID"),
        {qlonglong(plPessoaID)});
    for (; !rs.eof(); rs.moveNext()) switch (gfTratarNuloInteiro(rs.campo(0))) {
        case 1: t += QStringLiteral(" Cl,"); break;
        case 4: t += QStringLiteral(" Fo,"); break;
        case 6: t += QStringLiteral(" Tr,"); break;
        case 12: t += QStringLiteral(" Co,"); break;
        default: break;
        }
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
    return t;
}

} // namespace pessoas

namespace {
constexpr long kTelaPesquisa = 159;
}

frmBCli::frmBCli(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmBCli"));
    setWindowTitle(QStringLiteral("Pesquisar Clientes / Fornecedores / Transportadores"));
    definirFilhoMdi(false);
    auto* g = new QGridLayout(this);
    auto check = [&](QCheckBox*& c, const char* nome, const char* texto, int col) {
        c = new QCheckBox(QString::fromUtf8(texto), this);
        c->setObjectName(QLatin1String(nome));
        g->addWidget(c, 0, col);
    };
    check(chkCliente, "chkCliente", "Cliente", 0);
    check(chkFornecedor, "chkFornecedor", "Fornecedor", 1);
    check(chkTransportador, "chkTransportador", "Transportador", 2);
    check(chkContato, "chkContato", "Contato", 3);
    optFisica = new QRadioButton(QStringLiteral("Física"), this);
    optJuridica = new QRadioButton(QStringLiteral("Jurídica"), this);
    // All radio buttons here share one parent, and Qt would make them a single exclusive set. The
    // two groups let a kind of person and a data group be checked at the same time.
    auto* tipos = new QButtonGroup(this);
    tipos->addButton(optFisica);
    tipos->addButton(optJuridica);
    g->addWidget(optFisica, 1, 0);
    g->addWidget(optJuridica, 1, 1);
    auto* grupos = new QButtonGroup(this);
    int col = 0;
    for (const char* t : {"Dados Gerais", "Endereço Residencial", "Endereço Comercial", "Endereço Cobrança",
                          "Endereço Entrega", "Preferências"}) {
        auto* o = new QRadioButton(QString::fromUtf8(t), this);
        grupos->addButton(o);
        // The position in optDados is the group number read by msMontarCampoBusca and
        // msMontarPesquisa, so the order of the captions matters.
        optDados << o;
        g->addWidget(o, 2, col++);
        connect(o, &QRadioButton::clicked, this, &frmBCli::msMontarCampoBusca);
    }
    cmbCampoDados = new ui::Combo(this, false);
    cmbCampoDados->setObjectName(QStringLiteral("cmbCampoDados"));
    connect(cmbCampoDados, &ui::Combo::clique, this, [this] {
        cmbCampoDados->definirTag(cmbCampoDados->indice() < 0 ? 0L : cmbCampoDados->dadoSelecionado());
    });
    txtCampo = new QLineEdit(this);
    txtCampo->setObjectName(QStringLiteral("txtCampo"));
    lblAtividade = new QLabel(QStringLiteral("Atividade"), this);
    lblAtividade->setObjectName(QStringLiteral("lblAtividade"));
    cmbAtividade = new ui::Combo(this);
    cmbAtividade->setObjectName(QStringLiteral("cmbAtividade"));
    // The list is filled on each opening because its source table depends on the kind of person
    // checked at that moment.
    connect(cmbAtividade, &ui::Combo::abrindoLista, this, [this] {
        if (optJuridica->isChecked())
            pessoas::campos::montarCombo(cmbAtividade, QStringLiteral("AtividadeComercial"),
                                         QStringLiteral("AtividadeComercialID"), QStringLiteral("Descricao"), true);
        else
            pessoas::campos::montarCombo(cmbAtividade, QStringLiteral("EstadoCivil"), QStringLiteral("EstadoCivilID"),
                                         QStringLiteral("Descricao"), true);
    });
    connect(cmbAtividade, &ui::Combo::clique, this, [this] {
        cmbAtividade->definirTag(cmbAtividade->indice() < 0 ? 0L : cmbAtividade->dadoSelecionado());
    });
    connect(optFisica, &QRadioButton::clicked, this, [this] { lblAtividade->setText(QStringLiteral("Est. Civil")); });
    connect(optJuridica, &QRadioButton::clicked, this, [this] { lblAtividade->setText(QStringLiteral("Atividade")); });
    g->addWidget(cmbCampoDados, 3, 0, 1, 2);
    g->addWidget(txtCampo, 3, 2, 1, 2);
    g->addWidget(lblAtividade, 4, 0);
    g->addWidget(cmbAtividade, 4, 1, 1, 2);
    grdPessoa = new ui::Grade(this);
    grdPessoa->setObjectName(QStringLiteral("grdPessoa"));
    g->addWidget(grdPessoa, 5, 0, 1, 6);
    lblTotal = new QLabel(QStringLiteral("Total de Registros:"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    g->addWidget(lblTotal, 6, 0, 1, 2);
    btnMontar = new QPushButton(QStringLiteral("&Montar"), this);
    btnMontar->setObjectName(QStringLiteral("btnMontar"));
    btnLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    g->addWidget(btnMontar, 6, 3);
    g->addWidget(btnLimpar, 6, 4);
    g->addWidget(btnSair, 6, 5);
    ui::aoDigitar(cmbAtividade, [this](int& c) { gfAcionarBotao(btnMontar, c); });
    connect(btnMontar, &QPushButton::clicked, this, &frmBCli::msMontarPesquisa);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        chkCliente->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(grdPessoa, &ui::Grade::cliqueDuplo, this, &frmBCli::escolherLinha);
}

void frmBCli::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// The list shows every party's number: only groups with the screen may see it.
void frmBCli::aoAtivar() { gfVerificarAcessoTela(*this, kTelaPesquisa); }

// Rebuilds the field list for the checked group. Items are numbered from 1 in the order of the
// arrays, which must match kGerais and kEnderecos; CEP, for example, is 4 in both. The tag goes
// back to 0 because a number from the former group would point at a different column.
void frmBCli::msMontarCampoBusca()
{
    int grupo = 0;
    for (int i = 0; i < optDados.size(); ++i)
        if (optDados[i]->isChecked()) grupo = i;
    cmbCampoDados->limpar();
    cmbCampoDados->definirTag(0L);
    int n = 1;
    static const char* gerais[] = {"CNPJ/CPF", "Código", "Razão/Nome", "Fantasia/Apelido", "Inscrição Estadual",
                                   "Data Fundação/Nascimento", "Inscrição Municipal", "Contato", "E-mail", "Site"};
    static const char* enderecos[] = {"Endereço", "Número", "Complemento", "CEP", "Fones I", "Fones II", "Fax",
                                      "Ponto de Referência"};
    if (grupo == 0)
        for (const char* t : gerais) cmbCampoDados->adicionarItem(QString::fromUtf8(t), n++);
    else if (grupo <= 4)
        for (const char* t : enderecos) cmbCampoDados->adicionarItem(QString::fromUtf8(t), n++);
    else
        cmbCampoDados->adicionarItem(QStringLiteral("Observações"), 1);
    cmbCampoDados->definirIndice(-1);
    cmbAtividade->setEnabled(grupo == 0);
}

// Empties the grid down to its heading row, which must be row 0 for the row numbers used
// elsewhere. Column 0 has width 0: it hides the PessoaID that escolherLinha reads back.
void frmBCli::msConfigurarGridPessoa()
{
    grdPessoa->limpar();
    grdPessoa->definirColunas(6);
    grdPessoa->definirColunasFixas(0);
    grdPessoa->definirLinhas(1);
    grdPessoa->definirLinhasFixas(1);
    const int larguras[] = {0, 700, 800, 1600, 800, 5120};
    const char* titulos[] = {"", "Classe", "Tipo", "Cnpj/Cpf", "Código", "Razão Social/Nome"};
    for (int i = 0; i < 6; ++i) {
        grdPessoa->definirLarguraColuna(i, larguras[i]);
        grdPessoa->definirTextoMatriz(0, i, QString::fromUtf8(titulos[i]));
    }
    grdPessoa->definirSelecaoPorLinha(true);
}

void frmBCli::msLimpar()
{
    chkCliente->setChecked(true);
    optJuridica->setChecked(true);
    lblAtividade->setText(QStringLiteral("Atividade"));
    // This has to be checked before msMontarCampoBusca runs, as that method reads the radio
    // buttons to choose the list.
    optDados[0]->setChecked(true);
    cmbAtividade->limpar();
    cmbAtividade->setEditText(QString());
    cmbAtividade->definirTag(0L);
    txtCampo->clear();
    msConfigurarGridPessoa();
    msMontarCampoBusca();
}

void frmBCli::msMontarPesquisa()
{
    ui::servicos().definirCursorOcupado(true);
    pessoas::CriteriosPesquisa c;
    if (chkCliente->isChecked()) c.classes << 1;
    if (chkFornecedor->isChecked()) c.classes << 4;
    if (chkTransportador->isChecked()) c.classes << 6;
    if (chkContato->isChecked()) c.classes << 12;
    c.tipoPessoa = optFisica->isChecked() ? 1 : 2;
    for (int i = 0; i < optDados.size(); ++i)
        if (optDados[i]->isChecked()) c.grupo = i;
    c.campo = cmbCampoDados->tag().toInt();
    c.palavra = txtCampo->text();
    c.atividade = cmbAtividade->tag().toLong();
    const auto lista = pessoas::pesquisarPessoas(c);
    msConfigurarGridPessoa();
    // One row more than the results, for the headings; with no results the grid stays at the
    // heading row.
    if (!lista.isEmpty()) grdPessoa->definirLinhas(int(lista.size()) + 1);
    for (int n = 1; n <= lista.size(); ++n) {
        const auto& p = lista[n - 1];
        // The loop makes a database query per row without returning to the event loop, so repaint
        // draws the count at once.
        lblTotal->setText(QStringLiteral("Total de Registros: %1/%2").arg(n).arg(lista.size()));
        lblTotal->repaint();
        grdPessoa->definirTextoMatriz(n, 0, QString::number(p.id));
        grdPessoa->definirTextoMatriz(n, 1, pessoas::abreviaturasClasses(p.id));
        grdPessoa->definirTextoMatriz(n, 2, p.tipoPessoa == 1 ? QStringLiteral("Física") : QStringLiteral("Jurídica"));
        grdPessoa->definirTextoMatriz(n, 3, gfFormatarCpfCnpj(p.cpfCnpj, p.tipoPessoa));
        grdPessoa->definirTextoMatriz(n, 4, p.codigo);
        grdPessoa->definirTextoMatriz(n, 5, QLatin1Char(' ') + gfFormatarNomeProprio(p.nome));
    }
    ui::servicos().definirCursorOcupado(false);
}

// Row 0 is the heading and an id of 0 or less is no person, so both leave the dialog open. The
// globals are set before the form unloads, ready for whoever opened it.
void frmBCli::escolherLinha()
{
    const int linha = grdPessoa->linha();
    if (linha < 1 || linha >= grdPessoa->linhas()) return;
    const long id = grdPessoa->textoMatriz(linha, 0).toLong();
    if (id <= 0) return;
    glParametro1 = id;
    gsParametro1 = QStringLiteral("CAD");
    descarregar();
}
