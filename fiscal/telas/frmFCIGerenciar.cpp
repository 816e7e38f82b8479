/*
 * Implements the three dialogs that the FCI worksheet opens: the file exchange, the editor of a
 * calculated row and the manual entry. The caller first hands over an id and a permission through
 * preparar or msMontar, then shows the dialog. A save or import follows the same path in each:
 * check the input, ask for confirmation, call the fiscal function with the permission, show its
 * result. The helpers at the top are shared, so that both editors read numbers and mark wrong
 * fields alike.
 */
#include "common/consultas.h"
#include "common/telas/abertura.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nao_negativos.h"
#include "common/relogio.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "fiscal/fci_apuracao.h"
#include "fiscal/fci_arquivo.h"
#include "fiscal/relatorios_fiscais.h"
#include "fiscal/telas/apoio_telas_fiscais.h"
#include "fiscal/telas/frmFCIFicha.h"
#include "platform/arquivos/caminhos.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString ksNumeroControleInvalido = QStringLiteral("Número de controla da FCI invalido.");

// The FCI folder beside the executable: the export folder proposed at first and the place where
// the search for return files starts.
QString pastaFci() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FCI")); }

// Reads Brazilian notation by dropping the dots and parsing the comma as decimal mark: "1.234,56"
// becomes "1234,56" and then 1234.56. A dot is therefore never a decimal mark, and "12.5" reads as
// 125. Unreadable or empty text gives 0, so callers that must tell it from a real zero need a
// numeric check first.
double numeroDigitadoFci(const QLineEdit* c)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(c->text().trimmed().remove(QLatin1Char('.')));
}

// Reports a wrong field in one go: red label, text in the footer, a message box for some users,
// then the focus.
void avisoCampoFci(QLabel* rotulo, const QString& texto, QWidget* campo)
{
    rotulo->setStyleSheet(QStringLiteral("color: rgb(244, 0, 1)"));
    gfMostrarMensagemRodape(texto);
    // The box appears only at experience level 1; at other levels the footer and the red label
    // have to do.
    if (giNivelExperiencia == 1) ui::dialogos().mensagem(texto, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
    // Comes last so that the cursor is in the field once the box has been closed.
    campo->setFocus();
}

// The writer refuses the same; checked here before the question is asked.
bool naoNegativoFci(QLineEdit* campo, QLabel* rotulo)
{
    // Zero passes and -1 is refused. Unreadable text also counts as zero here, which is why the
    // callers run gfConsistirCampoNumericoOpcional first.
    if (numeroDigitadoFci(campo) >= 0) return true;
    avisoCampoFci(rotulo, comum::textoCampoNegativo(rotulo->text().trimmed()), campo);
    return false;
}

// Selecting the content on focus lets a typed amount replace the old one instead of being added to
// it.
QLineEdit* valorFci(const char* nome, QWidget* pai)
{
    QLineEdit* c = ui::caixa(nome, pai);
    c->setAlignment(Qt::AlignRight);
    ui::selecionarAoFocar(c);
    return c;
}

// The form number and generation time of the worksheet, shown above each editor.
QHBoxLayout* cabecalhoFci(QWidget* pai, QLabel*& panIdFCI, QLabel*& panDataGeracao)
{
    // The two panels come back through the reference parameters, so the caller's members are set
    // by this call. The layout has no parent yet; the caller must add it to its own, which then
    // owns it.
    auto* c = new QHBoxLayout;
    panIdFCI = ui::painel("panIdFCI", pai, {}, 60);
    panDataGeracao = ui::painel("panDataGeracao", pai, {}, 160);
    for (QWidget* w : std::initializer_list<QWidget*>{new QLabel(QStringLiteral("ID FCI:"), pai), panIdFCI,
                                                      new QLabel(QStringLiteral("Geração:"), pai), panDataGeracao})
        c->addWidget(w);
    c->addStretch(1);
    return c;
}

} // namespace

// --- frmFCIGerenciar ---

frmFCIGerenciar::frmFCIGerenciar(QWidget* pai) : ui::Formulario(pai)
{
    // Builds and connects only; the starting option and folder are set in aoCarregar.
    setObjectName(QStringLiteral("frmFCIGerenciar"));
    setWindowTitle(QStringLiteral("FCI - Gerenciar Arquivos de Remessa e Retorno"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Exportar/Importar Arquivo Sefaz"), this));
    auto* tipo = ui::moldura("fraTipo", QStringLiteral("Tipo da Operação"), this);
    QLayout* lt = tipo->layout();
    optGerar = new QRadioButton(QStringLiteral("Gerar/Exportar Arquivo FCI"), tipo);
    optGerar->setObjectName(QStringLiteral("optGerar"));
    optImportar = new QRadioButton(QStringLiteral("Importar Arquivo de Retorno"), tipo);
    optImportar->setObjectName(QStringLiteral("optImportar"));
    lt->addWidget(optGerar);
    lt->addWidget(optImportar);
    l->addWidget(tipo);
    auto* lp = new QHBoxLayout;
    // The folder box and the file panel share this line, and modo shows one of them at a time.
    panPastas = ui::painel("panPastas", this);
    txtPastaGerar = ui::caixa("txtPastaGerar", this);
    panRetornoSefaz = ui::painel("panRetornoSefaz", this);
    btnBuscarPasta = ui::botao("btnBuscarPasta", QStringLiteral("..."), this);
    lp->addWidget(panPastas);
    lp->addWidget(txtPastaGerar, 1);
    lp->addWidget(panRetornoSefaz, 1);
    lp->addWidget(btnBuscarPasta);
    l->addLayout(lp);
    // molduraGrade hands the frame's grid back through g, so g is usable only after this call.
    QGridLayout* g = nullptr;
    l->addWidget(ui::molduraGrade("fraRetorno", QStringLiteral("Dados do Arquivo de Retorno"), this, g));
    // Each entry holds the address of a member pointer, so the loop can create the panel and store
    // it in the member. A new panel also has to be added to msLimparImportar, or it would keep the
    // data of the previous file.
    const struct {
        const char* legenda;
        QLabel** painel;
        const char* nome;
        int linha, coluna;
    } dados[] = {{"Hash Code :", &lblCode, "lblCode", 0, 0},
                 {"Data Recepção :", &lblDataRecepcao, "lblDataRecepcao", 1, 0},
                 {"às", &lblHoraRecepcao, "lblHoraRecepcao", 1, 2},
                 {"Código   :", &lblDataRecepcaoCodigo, "lblDataRecepcaoCodigo", 1, 4},
                 {"Data Validação :", &lblDataValidacao, "lblDataValidacao", 2, 0},
                 {"às", &lblHoraValidacao, "lblHoraValidacao", 2, 2},
                 {"Indicador:", &lblDataValidacaoIndicador, "lblDataValidacaoIndicador", 2, 4}};
    for (const auto& d : dados) {
        g->addWidget(new QLabel(QString::fromUtf8(d.legenda), this), d.linha, d.coluna);
        *d.painel = ui::painel(d.nome, this, {}, 80);
        // The caption sits in its column and the panel in the next. The hash in row 0 spans five
        // columns, 1 to 5, and so fills the six-column grid.
        g->addWidget(*d.painel, d.linha, d.coluna + 1, 1, d.linha == 0 ? 5 : 1);
    }
    lblCodeEmpresa = ui::painel("lblCodeEmpresa", this);
    g->addWidget(lblCodeEmpresa, 3, 0, 1, 6);
    btnExportar = ui::botao("btnExportar", QStringLiteral("&Exportar"), this);
    btnImportar = ui::botao("btnImportar", QStringLiteral("Importar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnExportar, btnImportar, btnSair}));
    // Changing the option fires toggled on both buttons; reacting only to the one switched on runs
    // modo once per change.
    connect(optGerar, &QRadioButton::toggled, this, [this](bool sim) {
        if (sim) modo(false);
    });
    connect(optImportar, &QRadioButton::toggled, this, [this](bool sim) {
        if (sim) modo(true);
    });
    connect(btnBuscarPasta, &QPushButton::clicked, this, [this] {
        gsParametro1.clear();
        if (optGerar->isChecked()) {
            // What the picker returns replaces the folder even when it is empty; Exportar refuses
            // an empty folder later.
            txtPastaGerar->setText(fiscal::telas::escolherPastaFiscal());
            return;
        }
        const QString arquivo =
            ui::dialogos().escolherArquivoAbrir(QStringLiteral("Localiza arquivos de retorno."), pastaFci(),
                                                QStringLiteral("Todos arquivos TXT (*.txt);;Todos "
                                                               "Arquivos. (*.*)"));
        // Set before the test, so a cancelled choice leaves the panel empty and Importar has no
        // older path to fall back on.
        panRetornoSefaz->setText(arquivo);
        if (arquivo.isEmpty()) return;
        if (QFileInfo::exists(arquivo))
            msObterDadosArquivo(arquivo);
        else
            fiscal::telas::avisarFiscal(QStringLiteral("Diretório invalido."), ui::Icone::Critico);
    });
    connect(btnExportar, &QPushButton::clicked, this, &frmFCIGerenciar::Exportar);
    connect(btnImportar, &QPushButton::clicked, this, &frmFCIGerenciar::Importar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmFCIGerenciar::aoCarregar()
{
    gfCentralizarFormulario(this);
    // Creates the default folder before proposing it, so the existence test in Exportar can pass;
    // mkpath also succeeds when the folder is already there.
    QDir().mkpath(pastaFci());
    txtPastaGerar->setText(pastaFci());
    optGerar->setChecked(true);
    // setChecked emits nothing when the option was already on, so the export mode is applied
    // explicitly.
    modo(false);
}

void frmFCIGerenciar::preparar(long plFormularioID, qint16 piPermissao)
{
    formulario_ = plFormularioID;
    permissao_ = piPermissao;
    // The hash of the form, shown for comparison with the one of the file. modo does not clear it,
    // so it survives a change of option.
    lblCodeEmpresa->setText(
        gfPegarCampoPorID(plFormularioID, QStringLiteral("FCIFormulario"), QStringLiteral("FCIHashCode")).trimmed());
}

// Applies one of the two modes to the buttons, the caption and the path controls.
void frmFCIGerenciar::modo(bool pbImportar)
{
    btnImportar->setVisible(pbImportar);
    btnExportar->setVisible(!pbImportar);
    panPastas->setText(pbImportar ? QStringLiteral("Pasta e Arquivo de Retorno da Sefaz.")
                                  : QStringLiteral("Pasta p/Gerar o Arquivo"));
    txtPastaGerar->setVisible(!pbImportar);
    panRetornoSefaz->setVisible(pbImportar);
    // The file path stays in its panel but the header data goes, lblCode included. Importar then
    // refuses until a file has been chosen and read again.
    msLimparImportar();
}

// Clears what came from the file. lblCodeEmpresa is left out because it belongs to the form.
void frmFCIGerenciar::msLimparImportar()
{
    for (QLabel* p : {lblCode, lblDataRecepcao, lblHoraRecepcao, lblDataRecepcaoCodigo, lblDataValidacao,
                      lblHoraValidacao, lblDataValidacaoIndicador})
        p->clear();
}

// Reads the header of the return file into the panels. Filling lblCode is what makes an import
// possible, so the early exits below also block it.
void frmFCIGerenciar::msObterDadosArquivo(const QString& psArquivo)
{
    // Clearing first means that an unreadable file, or one of another company, cannot leave the
    // hash of the previous file behind.
    msLimparImportar();
    const fiscal::CabecalhoRetornoFCI c = fiscal::gfLerCabecalhoRetornoFCI(psArquivo, ui::servicos().unidadeAtual());
    if (!c.lido) return;
    // The CNPJ in the file is compared with that of the current unit before anything is shown.
    if (!c.cnpjConfere) {
        fiscal::telas::avisarFiscal(QStringLiteral("CNPJ não confere com o da empresa"), ui::Icone::Critico);
        return;
    }
    lblCode->setText(c.hash);
    lblDataRecepcao->setText(c.dataRecepcao);
    lblHoraRecepcao->setText(c.horaRecepcao);
    lblDataRecepcaoCodigo->setText(c.codigoRecepcao);
    lblDataValidacao->setText(c.dataValidacao);
    lblHoraValidacao->setText(c.horaValidacao);
    lblDataValidacaoIndicador->setText(c.indicador);
}

void frmFCIGerenciar::Exportar()
{
    ui::CursorOcupado cursor;
    // The blank test is needed besides exists(), because QDir takes an empty path as the current
    // directory and would find it.
    if (!QDir(txtPastaGerar->text()).exists() || txtPastaGerar->text().trimmed().isEmpty()) {
        fiscal::telas::avisarFiscal(QStringLiteral("Diretório não encontrado."), ui::Icone::Critico);
        return;
    }
    if (!fiscal::telas::perguntarFiscal(QStringLiteral("Confirma a geração/exportação do arquivo FCI ?"))) return;
    // Shown after the confirmation and purely informative; there is no further chance to cancel.
    fiscal::telas::avisarFiscal(
        QStringLiteral("Atenção:\rSomente serão gerados os produtos com conteudo de \rimportação "
                       "superiores a zero."));
    // The file is generated with the working date, which is a global, but with the time of the
    // clock.
    const comum::Resultado r = fiscal::gfGerarArquivoFCI(formulario_, ui::servicos().unidadeAtual(),
                                                         txtPastaGerar->text(), gdtDataTrabalho, gfAgora().time());
    if (!comum::mostrarResultado(r, this)) return;
    // On success the message of the result is the name of the generated file, so it is set into
    // the sentence here.
    fiscal::telas::avisarFiscal(QStringLiteral("Arquivo ") + r.mensagem + QStringLiteral(" gerado com sucesso."));
}

void frmFCIGerenciar::Importar()
{
    ui::CursorOcupado cursor;
    const QString arquivo = panRetornoSefaz->text();
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo)) {
        fiscal::telas::avisarFiscal(QStringLiteral("Diretório invalido."), ui::Icone::Critico);
        return;
    }
    // Reads the hash from the database again instead of relying on the label, which dates from
    // when the dialog was prepared.
    const QString hash = gfPegarCampoPorID(formulario_, QStringLiteral("FCIFormulario"), QStringLiteral("FCIHashCode"));
    lblCodeEmpresa->setText(hash.trimmed());
    // Empty hashes are refused separately, otherwise two missing ones would count as equal. The
    // comparison ignores case and the blanks around the stored value, so a stored " ab12 " matches
    // "AB12" from the file.
    if (hash.trimmed().isEmpty() || lblCode->text().isEmpty()
        || hash.trimmed().compare(lblCode->text(), Qt::CaseInsensitive) != 0) {
        fiscal::telas::avisarFiscal(QStringLiteral("Código Hash Code do arquivo não confere com o do formulário."),
                                    ui::Icone::Critico);
        return;
    }
    if (!fiscal::telas::perguntarFiscal(QStringLiteral("Confirma a importação do arquivo FCI ?"))) return;
    // The import gets the path and reads the file by itself; the panels serve only the check
    // above.
    const comum::Resultado r =
        fiscal::gfImportarRetornoFCI(arquivo, formulario_, ui::servicos().unidadeAtual(), permissao_);
    if (!comum::mostrarResultado(r, this)) return;
    fiscal::telas::avisarFiscal(r.mensagem);
}

// --- frmFCIFichaItem ---

frmFCIFichaItem::frmFCIFichaItem(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmFCIFichaItem"));
    setWindowTitle(QStringLiteral("FCI -  Apuração"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Manutenção da Apuração da FCI"), this));
    // Also sets panIdFCI and panDataGeracao, which the worksheet fills before showing the dialog.
    l->addLayout(cabecalhoFci(this, panIdFCI, panDataGeracao));
    QGridLayout* g = nullptr;
    l->addWidget(ui::molduraGrade("fraItem", QString(), this, g));
    panProdutoCodigo = ui::painel("panProdutoCodigo", this, {}, 120);
    panProdutoDescricao = ui::painel("panProdutoDescricao", this, {}, 300);
    panUnidadeMedida = ui::painel("panUnidadeMedida", this, {}, 60);
    lblSaidaInter = ui::rotulo("lblSaidaInter", QStringLiteral("Valor Total da Saída Interestadual"), this);
    txtSaidaInter = valorFci("txtSaidaInter", this);
    lblParcelaImp = ui::rotulo("lblParcelaImp", QStringLiteral("Valor da Parcela Importada do Exterior"), this);
    txtParcelaImp = valorFci("txtParcelaImp", this);
    panCI = ui::painel("panCI", this, Qt::AlignRight | Qt::AlignVCenter, 80);
    lblNumeroControleFCI = ui::rotulo("lblNumeroControleFCI", QStringLiteral("Número de Controle"), this);
    txtNumeroControleFCI = ui::caixa("txtNumeroControleFCI", this, 36);
    lblTipoApuracao = ui::rotulo("lblTipoApuracao", QString(), this);
    const QList<QPair<QString, QWidget*>> linhas{{QStringLiteral("Referência"), panProdutoCodigo},
                                                 {QStringLiteral("Descrição"), panProdutoDescricao},
                                                 {QStringLiteral("Un. Medida"), panUnidadeMedida},
                                                 {QString(), txtSaidaInter},
                                                 {QString(), txtParcelaImp},
                                                 {QStringLiteral("Conteúdo de Importação (C.I.) "), panCI},
                                                 {QString(), txtNumeroControleFCI},
                                                 {QStringLiteral("Tipo Apuração:"), lblTipoApuracao}};
    // Runs parallel to linhas, index by index, with eight entries in both. A null entry takes the
    // plain caption from linhas; index 3, for instance, uses lblSaidaInter, a member because the
    // checks must be able to colour it.
    QWidget* rotulos[] = {nullptr, nullptr, nullptr, lblSaidaInter, lblParcelaImp, nullptr, lblNumeroControleFCI,
                          nullptr};
    for (int i = 0; i < linhas.size(); ++i) {
        g->addWidget(rotulos[i] ? rotulos[i] : new QLabel(linhas[i].first, this), i, 0);
        g->addWidget(linhas[i].second, i, 1);
    }
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnGravar, btnSair}));
    for (QLineEdit* c : {txtSaidaInter, txtParcelaImp, txtNumeroControleFCI}) ui::enterPressiona(c, btnGravar);
    // Leaving either amount refreshes the percentage, so the panel follows the typed values before
    // anything is saved.
    for (QLineEdit* c : {txtSaidaInter, txtParcelaImp})
        connect(c, &QLineEdit::editingFinished, this, &frmFCIFichaItem::msCalcularCI);
    connect(btnGravar, &QPushButton::clicked, this, &frmFCIFichaItem::btnGravar_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// Loads one calculated row into the editor and remembers its id and the permission for
// btnGravar_Click.
void frmFCIFichaItem::msMontar(long plApuracao, qint16 piPermissao)
{
    apuracao_ = plApuracao;
    permissao_ = piPermissao;
    // The inner join gives no record when the product of the row does not exist. The id is
    // converted to qlonglong because QVariant has no constructor for long.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT FCIApuracao.*, Produto.Codigo, Produto.Descricao FROM FCIApuracao INNER JOIN Produto ON "
                       "FCIApuracao.ProdutoID = Produto.ProdutoID WHERE FCIApuracao.FCIApuracaoID = ?"),
        {QVariant::fromValue<qlonglong>(plApuracao)});
    // Reset ahead of the end-of-set test, so that these fields do not keep the values of the row
    // edited before when the id finds nothing.
    for (QLineEdit* c : {txtSaidaInter, txtParcelaImp, txtNumeroControleFCI}) c->clear();
    panUnidadeMedida->clear();
    panCI->setText(QStringLiteral("0,00"));
    if (rs.eof()) return;
    panProdutoCodigo->setText(rs[QStringLiteral("Codigo")].toString());
    panUnidadeMedida->setText(rs[QStringLiteral("FCISimbologia")].toString().toUpper());
    panProdutoDescricao->setText(rs[QStringLiteral("Descricao")].toString().toUpper());
    txtSaidaInter->setText(fiscal::gfFormatarValorFiscal(rs[QStringLiteral("FCIValorSaida")].toDouble()));
    txtParcelaImp->setText(fiscal::gfFormatarValorFiscal(rs[QStringLiteral("FCIParcelaImportada")].toDouble()));
    // The stored percentage is shown as it is; it is recalculated once an amount is left or the
    // row is saved.
    panCI->setText(fiscal::gfFormatarValorFiscal(rs[QStringLiteral("FCIPercentualAtual")].toDouble()));
    txtNumeroControleFCI->setText(rs[QStringLiteral("FCINumeroControle")].toString().toUpper());
    const db::Valor tipo = rs[QStringLiteral("FCITipoApuracao")];
    // Null gives a blank text, "A" the automatic kind, and any other value counts as manual.
    lblTipoApuracao->setText(tipo.isNull()                           ? QString()
                             : tipo.toString() == QLatin1String("A") ? QStringLiteral("Automatico")
                                                                     : QStringLiteral("Manual"));
    lblTipoApuracao->setStyleSheet(tipo.toString() == QLatin1String("A") ? QStringLiteral("color: blue")
                                                                         : QStringLiteral("color: red"));
}

// Turns blank amounts into 0,00 and shows the resulting percentage. mfConsistirCampos calls it
// first, so a blank amount is saved as zero rather than refused.
void frmFCIFichaItem::msCalcularCI()
{
    for (QLineEdit* c : {txtSaidaInter, txtParcelaImp})
        if (c->text().trimmed().isEmpty()) c->setText(QStringLiteral("0,00"));
    // The order of the arguments matters: the outgoing value first, then the imported part.
    panCI->setText(fiscal::gfFormatarValorFiscal(
        fiscal::gfCalcularConteudoImportacao(numeroDigitadoFci(txtSaidaInter), numeroDigitadoFci(txtParcelaImp))));
}

bool frmFCIFichaItem::mfConsistirCampos()
{
    msCalcularCI();
    // The order of the three checks matters: filled in, numeric, not negative. The first failure
    // ends the method, so the user gets one message at a time.
    for (auto [c, r] : {std::pair{txtSaidaInter, lblSaidaInter}, std::pair{txtParcelaImp, lblParcelaImp}})
        if (!gfConsistirCampoObrigatorio(c, r, giNivelExperiencia)
            || !gfConsistirCampoNumericoOpcional(c, r, giNivelExperiencia) || !naoNegativoFci(c, r))
            return false;
    if (!fiscal::gfNumeroControleFCIValido(txtNumeroControleFCI->text())) {
        avisoCampoFci(lblNumeroControleFCI, ksNumeroControleInvalido, txtNumeroControleFCI);
        return false;
    }
    // Takes away the red that an earlier refusal may have left on the label.
    lblNumeroControleFCI->setStyleSheet(QString());
    return true;
}

void frmFCIFichaItem::btnGravar_Click()
{
    ui::CursorOcupado cursor;
    if (!mfConsistirCampos() || !fiscal::telas::perguntarFiscal(QStringLiteral("Confirma a gravação ?"))) return;
    // The percentage is not passed, only the two amounts and the control number. The dialog stays
    // open whether or not the save succeeded.
    comum::mostrarResultado(fiscal::gfAlterarApuracaoFCI(apuracao_, numeroDigitadoFci(txtSaidaInter),
                                                         numeroDigitadoFci(txtParcelaImp), txtNumeroControleFCI->text(),
                                                         permissao_),
                            this);
}

// --- frmFCIFichaItemManual ---

frmFCIFichaItemManual::frmFCIFichaItemManual(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmFCIFichaItemManual"));
    setWindowTitle(QStringLiteral("FCI -  Apuração Manual"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Manutenção da Apuração Manual da FCI"), this));
    l->addLayout(cabecalhoFci(this, panIdFCI, panDataGeracao));
    QGridLayout* p = nullptr;
    l->addWidget(ui::molduraGrade("fraProduto", QString(), this, p));
    lblCodigo = ui::rotulo("lblCodigo", QStringLiteral("Referência"), this);
    txtCodigo = ui::caixa("txtCodigo", this, 50);
    btnBuscarCodigo = ui::botao("btnBuscarCodigo", QStringLiteral("..."), this);
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Descrição"), this);
    cmbDescricao = new ui::Combo(this);
    cmbDescricao->setObjectName(QStringLiteral("cmbDescricao"));
    cmbDescricao->setMinimumWidth(300);
    lblOriogem = ui::painel("lblOriogem", this, {}, 200);
    lblGrade = ui::painel("lblGrade", this, {}, 120);
    panUnidadeMedida = ui::painel("panUnidadeMedida", this, {}, 60);
    p->addWidget(lblCodigo, 0, 0);
    p->addWidget(txtCodigo, 0, 1);
    p->addWidget(btnBuscarCodigo, 0, 2);
    p->addWidget(lblDescricao, 1, 0);
    p->addWidget(cmbDescricao, 1, 1, 1, 2);
    p->addWidget(new QLabel(QStringLiteral("Origem"), this), 2, 0);
    p->addWidget(lblOriogem, 2, 1, 1, 2);
    p->addWidget(new QLabel(QStringLiteral("Grade"), this), 3, 0);
    p->addWidget(lblGrade, 3, 1);
    p->addWidget(new QLabel(QStringLiteral("Un. Medida"), this), 4, 0);
    p->addWidget(panUnidadeMedida, 4, 1);
    QGridLayout* a = nullptr;
    l->addWidget(ui::molduraGrade("fraApuracao", QStringLiteral("Apuração do C.I."), this, a));
    lblSaidaInter = ui::rotulo("lblSaidaInter", QStringLiteral("Valor Total da Saída Interestadual"), this);
    txtSaidaInter = valorFci("txtSaidaInter", this);
    lblParcelaImp = ui::rotulo("lblParcelaImp", QStringLiteral("Valor da Parcela Importada do Exterior"), this);
    txtParcelaImp = valorFci("txtParcelaImp", this);
    lblConteudo = ui::rotulo("lblConteudo", QStringLiteral("Conteúdo de Importação (C.I.) "), this);
    txtConteudo = valorFci("txtConteudo", this);
    lblNumeroControleFCI = ui::rotulo("lblNumeroControleFCI", QStringLiteral("Número de Controle"), this);
    txtNumeroControleFCI = ui::caixa("txtNumeroControleFCI", this, 36);
    // One list serves both the layout and the Enter handling below, so a field added here gets
    // both.
    const QList<QPair<QLabel*, QLineEdit*>> campos{{lblSaidaInter, txtSaidaInter},
                                                   {lblParcelaImp, txtParcelaImp},
                                                   {lblConteudo, txtConteudo},
                                                   {lblNumeroControleFCI, txtNumeroControleFCI}};
    for (int i = 0; i < campos.size(); ++i) {
        a->addWidget(campos[i].first, i, 0);
        a->addWidget(campos[i].second, i, 1);
    }
    chkControle = ui::marca("chkControle", QStringLiteral("Incluir os produtos sem o número do controle."), this);
    l->addWidget(chkControle);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnGravar, btnLimpar, btnSair}));
    for (const auto& [r, c] : campos) ui::enterPressiona(c, btnGravar);
    // In the code box Enter searches for the product instead of saving.
    ui::enterPressiona(txtCodigo, btnBuscarCodigo);
    // Disabling the box does not empty it; btnGravar_Click ignores its text while the mark is set.
    connect(chkControle, &QCheckBox::toggled, txtNumeroControleFCI,
            [this](bool marcado) { txtNumeroControleFCI->setEnabled(!marcado); });
    // An id that matches no product is handled inside msMontarProduto, so it is not tested here.
    connect(btnBuscarCodigo, &QPushButton::clicked, this, [this] {
        if (gfConsistirCampoObrigatorio(txtCodigo, lblCodigo, giNivelExperiencia))
            msMontarProduto(gfPegarIDProdutoPorCodigo(txtCodigo->text()));
    });
    ui::aoTeclar(txtCodigo, [this](int& c, Qt::KeyboardModifiers) {
        if (c == ui::tecla::F5) btnBuscarCodigo->click();
    });
    // The product by the beginning of its description: the list drops down over an empty screen.
    cmbDescricao->definirEnterClica(true);
    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        // msLimpar empties the combo as well, so the typed text is saved first and put back before
        // the search, which depends on it.
        const QString digitado = cmbDescricao->texto();
        msLimpar();
        cmbDescricao->definirTexto(digitado);
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbDescricao, lblDescricao, QStringLiteral("Produto"), QStringLiteral("ProdutoID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbDescricao, &ui::Combo::clique, this, [this] {
        // Moving through the list with the arrow keys loads nothing; otherwise each line passed
        // could bring up the origin question.
        if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
        const long produto = cmbDescricao->dadoSelecionado();
        // Choosing the loaded product again is ignored, which avoids repeating the query and its
        // questions.
        if (produto > 0 && produto != produto_) msMontarProduto(produto);
    });
    // F5 loads the line reached with the arrow keys, which the click handler above skips.
    ui::aoTeclar(cmbDescricao, [this](int& c, Qt::KeyboardModifiers) {
        if (c == ui::tecla::F5 && cmbDescricao->indice() >= 0 && cmbDescricao->dadoSelecionado() != produto_)
            msMontarProduto(cmbDescricao->dadoSelecionado());
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmFCIFichaItemManual::btnGravar_Click);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtCodigo->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// Starts each opening with an empty entry. The header panels are not touched, so the caller may
// fill them afterwards.
void frmFCIFichaItemManual::preparar(long plFormularioID, qint16 piPermissao)
{
    formulario_ = plFormularioID;
    permissao_ = piPermissao;
    msLimpar();
}

// Forgets the product and empties its fields. chkControle keeps its state, so the choice made
// there also holds for the next product.
void frmFCIFichaItemManual::msLimpar()
{
    produto_ = grade_ = 0;
    for (QLineEdit* c : {txtCodigo, txtSaidaInter, txtParcelaImp, txtConteudo, txtNumeroControleFCI}) c->clear();
    cmbDescricao->limpar();
    cmbDescricao->definirTexto(QString());
    for (QLabel* p : {lblOriogem, lblGrade, panUnidadeMedida}) p->clear();
}

// Loads a product by id, whether it came from the code box or the list, then asks about its origin
// and its grade. It is where produto_ receives a product.
void frmFCIFichaItemManual::msMontarProduto(long plProdutoID)
{
    // Left joins keep a product without a unit or an origin in the result; the columns of the
    // missing side come back null.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT Produto.ProdutoID, Produto.Codigo, Produto.Descricao, Produto.OrigemID, "
            "UnidadeMedida.SimbologiaFCI, Origem.Descricao AS Origem FROM (Produto LEFT JOIN UnidadeMedida ON "
            "Produto.UnidadeMedidaID = UnidadeMedida.UnidadeMedidaID) LEFT JOIN Origem ON Produto.OrigemID = "
            "Origem.OrigemID WHERE Produto.ProdutoID = ?"),
        {QVariant::fromValue<qlonglong>(plProdutoID)});
    // msLimpar also removes the typed code, so the refusal is shown by the red label and the
    // footer text.
    if (rs.eof()) {
        msLimpar();
        txtCodigo->setFocus();
        lblCodigo->setStyleSheet(QStringLiteral("color: rgb(244, 0, 1)"));
        gfMostrarMensagemRodape(QStringLiteral("Produto não encontrado na base de dados"));
        return;
    }
    lblCodigo->setStyleSheet(QString());
    // Set before the origin question; a refusal there takes it back through msLimpar.
    produto_ = plProdutoID;
    txtCodigo->setText(rs[QStringLiteral("Codigo")].toString());
    cmbDescricao->definirTexto(rs[QStringLiteral("Descricao")].toString());
    panUnidadeMedida->setText(rs[QStringLiteral("SimbologiaFCI")].toString());
    lblOriogem->setText(rs[QStringLiteral("Origem")].toString());
    const long origem = long(rs[QStringLiteral("OrigemID")].toLongLong());
    // Origins 3, 5 and 8 go through without a question. Another one, such as 1, needs a yes, and
    // any other answer drops the product entirely.
    if (origem != 3 && origem != 5 && origem != 8
        && ui::dialogos().mensagem(QStringLiteral("Origem do Produto não esta a lista de obrigatoriedade da FCI.\r\n"
                                                  "Mesmo assim deseja incluí-lo?"),
                                   ui::Botoes::SimNao, ui::Icone::Pergunta, QString())
               != ui::Resposta::Sim) {
        msLimpar();
        return;
    }
    // A product with grades opens the search form. The call starts with glParametro2 at 0 and the
    // choice is read from that same global, so a value above 0 means that a grade was picked.
    if (gfVerificarGradeProduto(plProdutoID)) {
        comum::abrirModal(QStringLiteral("frmPesGrade"), {.glParametro1 = plProdutoID,
                                                          .glParametro2 = 0,
                                                          .gsParametro1 = cmbDescricao->texto().toUpper()});
        if (glParametro2 > 0) {
            grade_ = glParametro2;
            lblGrade->setText(
                gfPegarCampoPorID(grade_, QStringLiteral("ProdutoGrade"), QStringLiteral("Descricao")).toUpper());
        } else {
            lblGrade->clear();
        }
    }
}

// Checks the entry from top to bottom and stops at the first problem, marking the field concerned.
bool frmFCIFichaItemManual::mfConsistirCampos()
{
    // A description that was merely typed is not enough, because produto_ is set only when a
    // product has been loaded. The focus goes to the code box, the quickest way to load one.
    if (produto_ <= 0) {
        avisoCampoFci(lblDescricao, QStringLiteral("O campo \"Descrição\" precisa ser escolhido na lista."), txtCodigo);
        return false;
    }
    // Blanks are not filled with zero here as in the row editor, so an empty amount is refused.
    // The percentage is among the fields because nothing on this screen calculates it.
    for (auto [c, r] : {std::pair{txtSaidaInter, lblSaidaInter}, std::pair{txtParcelaImp, lblParcelaImp},
                        std::pair{txtConteudo, lblConteudo}})
        if (!gfConsistirCampoObrigatorio(c, r, giNivelExperiencia)
            || !gfConsistirCampoNumericoOpcional(c, r, giNivelExperiencia) || !naoNegativoFci(c, r))
            return false;
    // The mark waives the control number altogether; without it the number must pass the same
    // check as in the row editor.
    if (!chkControle->isChecked() && !fiscal::gfNumeroControleFCIValido(txtNumeroControleFCI->text())) {
        avisoCampoFci(lblNumeroControleFCI, ksNumeroControleInvalido, txtNumeroControleFCI);
        return false;
    }
    return true;
}

void frmFCIFichaItemManual::btnGravar_Click()
{
    ui::CursorOcupado cursor;
    if (!mfConsistirCampos()) return;
    // The check takes product and grade together. It comes before the confirmation, so the user is
    // not asked about an entry that would be refused.
    if (fiscal::mfVerificarProdutoFormulario(formulario_, produto_, grade_)) {
        lblDescricao->setStyleSheet(QStringLiteral("color: rgb(244, 0, 1)"));
        fiscal::telas::avisarFiscal(fiscal::ksProdutoJaNoFormularioFCI, ui::Icone::Critico);
        return;
    }
    if (!fiscal::telas::perguntarFiscal(QStringLiteral("Confirma a gravação ?"))) return;
    fiscal::ApuracaoManualFCI m;
    m.formulario = formulario_;
    m.produto = produto_;
    m.grade = grade_;
    m.simbologia = panUnidadeMedida->text();
    m.valorSaida = numeroDigitadoFci(txtSaidaInter);
    m.parcela = numeroDigitadoFci(txtParcelaImp);
    m.percentual = numeroDigitadoFci(txtConteudo);
    // With the mark set an empty number is sent, even if the disabled box still holds text.
    m.numeroControle = chkControle->isChecked() ? QString() : txtNumeroControleFCI->text();
    // Clears the screen for the next product after a successful save; after a failure the typed
    // values stay for correction.
    if (comum::mostrarResultado(fiscal::gfInserirApuracaoManualFCI(m, permissao_), this)) msLimpar();
}
