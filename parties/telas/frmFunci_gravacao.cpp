// The employee register's first tab: its checks, the save, the delete, the photo and
// the record sheet.
#include "parties/telas/frmFunci.h"

#include "parties/ficha_funcionario.h"
#include "parties/funcionario.h"
#include "parties/telas/painel_endereco.h"
#include "common/moldura_relatorio.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

namespace {

bool confirmarFunciGravacao(const QString& pergunta)
{
    return ui::dialogos().mensagem(pergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

} // namespace

bool frmFunci::mfConsistirDados()
{
    const int nivel = giNivelExperiencia;
    const bool juridica = optTipoPessoa->marcado(1);
    if (!gfConsistirCampoObrigatorio(txtCNPJ, lblCNPJ, nivel) || !gfConsistirCampoCpfCnpj(txtCNPJ, lblCNPJ, nivel))
        return false;
    if (!gfConsistirCampoObrigatorio(cmbRazao, lblRazao, nivel) || !gfConsistirCampoTamanho(cmbRazao, lblRazao, 50, nivel))
        return false;
    if (juridica && !gfConsistirCampoObrigatorio(txtFantasia, lblFantasia, nivel)) return false;
    if (!gfConsistirCampoObrigatorio(txtIE, lblIE, nivel)) return false;
    const bool algumaClasse = chkFuncionario->isChecked() || chkColaborador->isChecked() || chkComprador->isChecked() || chkVendedor->isChecked() || chkResponsavel->isChecked();
    if (!algumaClasse)
        return gfMarcarFalhaCampo(chkFuncionario, chkFuncionario, nivel,
                                  QStringLiteral("Pelo menos uma Classe deve ser selecionada."), true);
    ui::definirCorTexto(chkFuncionario, Qt::black);
    if (juridica && (!gfConsistirCampoObrigatorio(txtCCM, lblCCM, nivel) || !gfConsistirCampoObrigatorio(txtContato, lblContato, nivel)))
        return false;
    return gfConsistirCampoLista(cmbAtividade, lblAtividade, nivel);
}

bool frmFunci::mfVerificarCpfCnpjDuplicado()
{
    if (!pessoas::cpfCnpjDuplicado(txtCNPJ->textoSemMascara(), pessoaID_)) {
        ui::definirCorTexto(lblCNPJ, Qt::black);
        return true;
    }
    QWidget* foco = txtCNPJ->isEnabled() ? static_cast<QWidget*>(txtCNPJ) : txtCodigo;
    return gfMarcarFalhaCampo(foco, lblCNPJ, giNivelExperiencia,
                              gfLegendaRotulo(lblCNPJ) + QStringLiteral("já existe no banco de dados central."));
}

void frmFunci::msGravar()
{
    ui::CursorOcupado cursor;
    if (!mfConsistirDados() || !mfVerificarCpfCnpjDuplicado()) return;
    if (!confirmarFunciGravacao(QStringLiteral("Confirma a gravação ?"))) return;
    pessoas::DadosFuncionario d;
    d.pessoaID = pessoaID_;
    d.tipoPessoa = optTipoPessoa->marcado(1) ? pessoas::kPessoaJuridica : pessoas::kPessoaFisica;
    d.desabilitado = chkDesabilitado->isChecked();
    d.nome = cmbRazao->texto();
    d.cpfCnpj = txtCNPJ->textoSemMascara();
    d.email = txtEmail->text();
    d.codigo = txtCodigo->text();
    d.nomeFantasia = txtFantasia->text();
    d.ieRg = txtIE->text();
    d.ccm = txtCCM->text();
    d.nomeContato = txtContato->text();
    d.caminhoFoto = ui::tag(fraFoto);
    d.observacao = txtObservacao->text();
    (d.tipoPessoa == pessoas::kPessoaJuridica ? d.atividadeComercialID : d.estadoCivilID) =
        cmbAtividade->dadoSelecionado();
    d.centroCustoID = cmbCusto->dadoSelecionado();
    const QList<std::pair<QCheckBox*, int>> classes{{chkFuncionario, pessoas::kClasseFuncionario},
                                                    {chkColaborador, pessoas::kClasseColaborador},
                                                    {chkComprador, pessoas::kClasseComprador},
                                                    {chkVendedor, pessoas::kClasseVendedor},
                                                    {chkResponsavel, pessoas::kClasseResponsavel}};
    for (const auto& [caixa, classe] : classes)
        if (caixa->isChecked()) d.classes << classe;
    const comum::Resultado r = pessoas::gravarFuncionario(d, permissao());
    comum::mostrarResultado(r, this);
    pessoaID_ = d.pessoaID;
    if (pessoaID_ == 0)
        cmbRazao->definirTag(QString());
    else
        cmbRazao->definirTag(pessoaID_);
    if (r.ok) {
        btnExcluir->setEnabled(true);
        for (QPushButton* b : {endereco->btnGravar, btnGravarComplemento, btnGravarAtividade, btnGravarHistorico})
            b->setEnabled(true);
        habilitarAbas(false);
        msMontarTipoPessoa();
    }
    cmbRazao->setFocus();
}

void frmFunci::msExcluir()
{
    ui::CursorOcupado cursor;
    if (!confirmarFunciGravacao(QStringLiteral("Confirma a exclusão ?"))) return;
    if (!comum::mostrarResultado(pessoas::excluirFuncionario(pessoaID_, permissao()), this)) {
        pessoaID_ = 0;
        cmbRazao->definirTag(QString());
        // The clear below empties the status bar; the failure must stay said.
        msLimpar();
        gfMostrarMensagemRodape(QStringLiteral("Erro na gravação do registro."));
    } else {
        msLimpar();
    }
    cmbRazao->setFocus();
}

void frmFunci::carregarFoto(const QString& psCaminho)
{
    imgLogo->clear();
    ui::definirTag(fraFoto, QString());
    if (psCaminho.trimmed().isEmpty()) return;
    // A file that cannot be shown is said so and its path is not kept.
    if (gfCarregarImagem(psCaminho, imgLogo)) ui::definirTag(fraFoto, psCaminho);
}

void frmFunci::inserirFoto()
{
    const QString arquivo = ui::dialogos().escolherArquivoAbrir(
        QStringLiteral("Localiza arquivos de imagens."), arquivos::pastaPrograma(),
        QStringLiteral("Todos arquivos de imagens (*.jpg *.bmp *.gif *.ico);;Todos Arquivos. (*.*)"));
    if (arquivo.isEmpty()) return;
    carregarFoto(arquivo);
}

void frmFunci::msImprimir()
{
    ui::CursorOcupado cursor;
    if (!gfConfirmarImpressao()) return;
    if (!comum::mostrarResultado(gfMontarLinhasFichaFuncionario(pessoaID_), this)) return;
    const report::Dados dados = gfLerLinhasFichaFuncionario();
    CamposFichaFuncionario c;
    c.empresa = gsNomeEmpresa;
    c.unidade = ui::servicos().nomeUnidadeAtual();
    c.tipoPessoa = optTipoPessoa->marcado(1) ? 2 : 1;
    c.cpfCnpj = txtCNPJ->textoSemMascara();
    c.atividade = cmbAtividade->texto();
    c.classes = gfClassesFichaFuncionario(chkFuncionario->isChecked(), chkComprador->isChecked(),
                                          chkColaborador->isChecked(), chkVendedor->isChecked(),
                                          chkResponsavel->isChecked());
    c.codigo = txtCodigo->text();
    c.nome = cmbRazao->texto();
    c.fantasia = txtFantasia->text();
    c.inscricaoMunicipal = txtCCM->text();
    c.ieRg = txtIE->text();
    c.contato = txtContato->text();
    c.email = txtEmail->text();
    c.observacao = txtObservacao->text();
    c.logradouro = endereco->txtLogradouro->text();
    c.numero = endereco->txtNumero->text();
    c.cep = endereco->txtCep->textoSemMascara();
    c.complemento = endereco->txtComplemento->text();
    c.bairro = endereco->cmbBairro->texto();
    c.cidade = endereco->cmbCidade->texto();
    c.uf = endereco->cmbEstado->texto();
    c.ddd1 = endereco->lblDDDTelefone1->text();
    c.fone1 = endereco->txtTelefone1->text();
    c.ddd2 = endereco->lblDDDTelefone2->text();
    c.fone2 = endereco->txtTelefone2->text();
    c.ddd3 = endereco->lblDDDFax->text();
    c.fax = endereco->txtFax->text();
    c.referencia = endereco->txtPontoReferencia->text();
    c.clt = optTipo->marcado(0);
    c.deficiencia = chkPortadorDeficiencia->isChecked();
    c.registro = txtRegistro->text();
    c.sexo = cboSexo->texto();
    c.centroCusto = cmbCusto->texto();
    c.admissao = txtDataAdmissao->texto();
    c.ctps = txtCTPS->text();
    c.serieCtps = txtSerieCTPS->text();
    c.expedicao = txtDataCTPS->texto();
    c.demissao = txtDataDemissao->texto();
    c.comissao = txtPercentualComissao->texto();
    c.reservista = txtReservista->text();
    c.ferias = txtDataFerias->texto();
    c.pis = txtInscricao->texto();
    c.salario = txtSalario->texto();
    c.dataSalario = txtDataSalario->texto();
    c.motivo = cboMotivo->texto();
    c.instrucao = cmbInstrucao->texto();
    c.funcao = cmbFuncao->texto();
    c.dataFuncao = txtDataFuncao->texto();
    c.nascimento = txtDataNascimento->texto();
    c.naturalidade = txtNaturalidade->text();
    c.naturalidadeUF = txtNaturalidadeUF->text();
    c.dependentes = txtNDependente->text();
    c.tituloEleitor = txtTituloEleitor->text();
    c.zona = txtTituloEleitorZona->text();
    c.secao = txtTituloEleitorSecao->text();
    c.cartaoVT = txtNCartaoVT->text();
    c.mae = txtMae->text();
    c.pai = txtPai->text();
    c.descricaoDeficiencia = txtDeficiencia->text();
    c.banco = cmbBanco->texto();
    c.agencia = txtAgencia->text();
    c.conta = txtNumeroConta->text();
    c.caminhoFoto = ui::tag(fraFoto);
    auto relatorio = gfCriarRptFunc();
    relatorio->titulo = windowTitle();
    gfPreencherRptFunc(*relatorio, c);
    gfExibirRelatorio(*relatorio, dados, ErroRelatorioDesign::MensagemPlataforma);
    cmbRazao->setFocus();
}
