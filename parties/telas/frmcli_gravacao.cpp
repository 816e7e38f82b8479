// The client register's checks before a save, the save and the delete.
#include "parties/telas/frmcli.h"

#include "common/telas/alteracoes.h"
#include "common/telas/checagens.h"
#include "common/documentos.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/resultado.h"
#include "parties/enderecos_pessoa.h"
#include "parties/pessoa.h"
#include "parties/telas/grupo_enderecos.h"
#include "parties/unidade_operacional.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString zerosCliGravacao(bool juridica)
{
    return juridica ? QStringLiteral("00000000000000") : QStringLiteral("00000000000");
}

} // namespace

void frmcli::reprovar(QWidget* poFoco, QWidget* poRotulo, const QString& psMensagem)
{
    gfMarcarFalhaCampo(poFoco, poRotulo, giNivelExperiencia, psMensagem, true);
}

bool frmcli::consistirDocumento(bool pbDigitosVerificadores)
{
    const int nivel = giNivelExperiencia;
    const bool ok = gfConsistirCampoObrigatorio(txtCpfCnpj, lblCpfCnpj, nivel) && (!pbDigitosVerificadores || gfConsistirCampoCpfCnpj(txtCpfCnpj, lblCpfCnpj, nivel));
    if (!ok) focarDocumento();
    return ok;
}

bool frmcli::mfConsistirDados()
{
    const int nivel = giNivelExperiencia;
    const bool juridica = optJuridica->isChecked();
    if (!chkCliente->isChecked() && !chkFornecedor->isChecked() && !chkTransportador->isChecked() && !chkContato->isChecked()) {
        reprovar(chkCliente, chkCliente, QStringLiteral("Pelo menos uma Classe deve ser selecionada."));
        return false;
    }
    QWidget* focoDocumento = txtCpfCnpj->isEnabled() ? static_cast<QWidget*>(txtCpfCnpj) : txtCodigo;
    auto tipoETamanho = [&]() {
        const int n = txtCpfCnpj->textoSemMascara().size();
        QString falha;
        if (!juridica && !optFisica->isChecked())
            falha = QStringLiteral("Tipo de Pessoa deve ser selecionada.");
        else if (!juridica && n != 11)
            falha = QStringLiteral("CPF Invalido.");
        else if (juridica && n != 14)
            falha = QStringLiteral("CNPJ Invalido.");
        if (falha.isEmpty()) return true;
        reprovar(focoDocumento, lblCpfCnpj, falha);
        return false;
    };
    const bool somenteContato = chkContato->isChecked() && !chkCliente->isChecked() && !chkFornecedor->isChecked() && !chkTransportador->isChecked();
    if (!somenteContato) {
        if (!consistirDocumento(true) || !tipoETamanho()) return false;
    } else if (!txtCpfCnpj->vazia()) {
        if (!tipoETamanho()) return false;
    } else {
        txtCpfCnpj->definirTexto(zerosCliGravacao(juridica));
    }
    if (modoUnidade() && pessoaID_ != pessoas::kMatriz && !mfVerificarRaizCnpjUnidade()) return false;
    if (!gfConsistirCampoObrigatorio(cmbNome, lblNome, nivel) || !gfConsistirCampoTamanho(cmbNome, lblNome, 100, nivel))
        return false;
    if (!somenteContato) {
        if (juridica && !gfConsistirCampoObrigatorio(cmbFantasia, lblFantasia, nivel)) return false;
        if (!gfConsistirCampoObrigatorio(txtIeRg, lblIeRg, nivel)) return false;
        if (juridica && !gfConsistirCampoObrigatorio(txtCcm, lblCcm, nivel)) return false;
    }
    if (!gfConsistirCampoLista(cmbCentroCusto, lblCentroCusto, nivel) || !gfConsistirCampoLista(cmbAtividade, lblAtividade, nivel))
        return false;
    if (!somenteContato && juridica && !gfConsistirCampoObrigatorio(txtContato, lblContato, nivel)) return false;
    // The tax regime is an issuer's: a natural person has none to choose.
    if (juridica && !gfConsistirCampoLista(cmbRegime, lblRegime, nivel)) return false;
    return somenteContato || confirmarInscricaoEstadual();
}

bool frmcli::confirmarInscricaoEstadual()
{
    // New parties and units meet this check when their addresses are saved.
    if (pessoaID_ <= 0 || !optJuridica->isChecked()) return true;
    const QString ie = txtIeRg->text().trimmed().toUpper();
    if (ie.isEmpty() || ie == QLatin1String("ISENTO")) return true;
    if (gfValidarInscricaoEstadual(ufComercial().trimmed().toUpper(), ie)) return true;
    ui::dialogos().beep();
    // Going on with a bad registration is the exception: Enter answers no.
    return ui::dialogos().mensagem(QStringLiteral("Incrição Estadual está invalida. Deseja continuar assim mesmo?"),
                                   ui::Botoes::SimNao, ui::Icone::Exclamacao, gsUsuario, 2)
           == ui::Resposta::Sim;
}

bool frmcli::mfVerificarRaizCnpjUnidade()
{
    QString matriz;
    if (pessoas::raizCnpjCompativel(txtCpfCnpj->textoSemMascara(), &matriz)) return true;
    reprovar(txtCpfCnpj->isEnabled() ? static_cast<QWidget*>(txtCpfCnpj) : txtCodigo, lblCpfCnpj,
             gfLegendaRotulo(lblCpfCnpj) + QStringLiteral(" deve ser compatível com ") + matriz + QStringLiteral("."));
    return false;
}

bool frmcli::mfVerificarCpfCnpjDuplicado()
{
    if (!pessoas::cpfCnpjDuplicado(txtCpfCnpj->textoSemMascara(), pessoaID_)) return true;
    reprovar(txtCpfCnpj->isEnabled() ? static_cast<QWidget*>(txtCpfCnpj) : txtCodigo, lblCpfCnpj,
             gfLegendaRotulo(lblCpfCnpj) + QStringLiteral(" já existe no banco de dados central."));
    return false;
}

bool frmcli::mfVerificarCodigoDuplicado()
{
    if (!pessoas::codigoDuplicado(txtCodigo->text(), pessoaID_)) return true;
    reprovar(txtCodigo, lblCodigo, QStringLiteral("Código já existe no banco de dados central."));
    return false;
}

void frmcli::msGravar()
{
    ui::CursorOcupado cursor;
    if (!mfConsistirDados() || !mfVerificarCpfCnpjDuplicado() || !mfVerificarCodigoDuplicado()) return;
    // The addresses typed on their tabs are saved with the party.
    pessoas::GrupoEnderecos::GravacaoComPessoa comEnderecos;
    if (!enderecos->prepararGravacaoComPessoa(comEnderecos)) return;
    if (!gravarSemConfirmar_
        && ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                   gsUsuario)
               != ui::Resposta::Sim)
        return;
    pessoas::DadosPessoa d;
    d.pessoaID = pessoaID_;
    d.tipoPessoa = optJuridica->isChecked() ? pessoas::kPessoaJuridica : pessoas::kPessoaFisica;
    d.desabilitado = chkInativo->isChecked();
    d.estrangeiro = chkEstrangeiro->isChecked();
    d.nome = cmbNome->texto().trimmed();
    d.cpfCnpj = txtCpfCnpj->textoSemMascara();
    d.email = txtEmail->text();
    d.codigo = txtCodigo->text();
    d.nomeFantasia = cmbFantasia->texto();
    d.ieRg = txtIeRg->text();
    d.ccm = txtCcm->text();
    d.nomeContato = txtContato->text();
    d.homePage = txtSite->text();
    d.codigoANTT = txtANTT->text();
    d.suframa = txtSuframa->text();
    d.codigoEstrangeiro = txtCodigoEstrangeiro->text();
    (d.tipoPessoa == pessoas::kPessoaJuridica ? d.atividadeComercialID : d.estadoCivilID) =
        cmbAtividade->dadoSelecionado();
    d.dataNascimento =
        txtDataCadastro->vazia() ? QDate() : QDate::fromString(txtDataCadastro->texto(), QStringLiteral("dd/MM/yyyy"));
    d.centroCustoID = cmbCentroCusto->dadoSelecionado();
    d.regimeTributario = int(cmbRegime->dadoSelecionado());
    if (chkCliente->isChecked()) d.classes << pessoas::kClasseCliente;
    if (chkFornecedor->isChecked()) d.classes << pessoas::kClasseFornecedor;
    if (chkTransportador->isChecked()) d.classes << pessoas::kClasseTransportador;
    if (chkContato->isChecked()) d.classes << pessoas::kClasseContato;
    const comum::Resultado r = pessoas::gravarPessoaComEnderecos(d, comEnderecos.linhas(), qint16(tag().toInt()),
                                                                 modoUnidade());
    pessoaID_ = d.pessoaID;
    cmbNome->definirTag(pessoaID_);
    // A refusal keeps what was typed on the tabs; a new party is not held, and its tabs stay off.
    if (!comum::mostrarResultado(r, this)) return;
    enderecos->gravadasComPessoa(comEnderecos);
    alteracoes_->esquecer();
    habilitarDepoisDeGravar();
    if (modoUnidade()) ui::servicos().remontarListaUnidades();
}

void frmcli::habilitarDepoisDeGravar()
{
    btnExcluir->setEnabled(true);
    habilitarGravarAbas(true);
    if (pessoaID_ == pessoas::kMatriz) {
        btnExcluir->setEnabled(false);
        habilitarExcluirEnderecos(false);
    }
    habilitarAbas();
    btnCredito->setEnabled(chkCliente->isChecked());
    focarDocumento();
}

bool frmcli::mfPermitirExclusaoUnidade()
{
    if (pessoas::mfPermitirExclusaoUnidade(pessoaID_)) return true;
    ui::dialogos().mensagem(pessoas::mensagemExclusaoUnidadeRecusada(), ui::Botoes::Ok, ui::Icone::Informacao,
                            gsUsuario);
    return false;
}

void frmcli::msExcluir()
{
    ui::CursorOcupado cursor;
    if (!mfPermitirExclusaoUnidade()) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a exclusão ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    // A refused delete leaves the party as it was, and the form keeps showing it.
    if (!comum::mostrarResultado(pessoas::excluirPessoa(pessoaID_, qint16(tag().toInt())), this)) return;
    msLimpar();
    cmbNome->setFocus();
    if (modoUnidade()) ui::servicos().remontarListaUnidades();
}
