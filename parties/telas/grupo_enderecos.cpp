#include "parties/telas/grupo_enderecos.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/alteracoes.h"
#include "common/telas/resultado.h"
#include "parties/aliquotas_estados.h"
#include "parties/pessoa.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pessoas {

namespace {

bool perguntar(const QString& texto, ui::Icone icone = ui::Icone::Pergunta, int botaoPadrao = 1)
{
    return ui::dialogos().mensagem(texto, ui::Botoes::SimNao, icone, gsUsuario, botaoPadrao) == ui::Resposta::Sim;
}

} // namespace

GrupoEnderecos::GrupoEnderecos(QTabWidget* abas, int primeiraAba, Contexto ctx)
    : QObject(abas), abas_(abas), primeiraAba_(primeiraAba), ctx_(std::move(ctx))
{
    for (int i = 0; i < kQuantidadeEnderecos; ++i) {
        QWidget* pagina = abas->widget(primeiraAba + i);
        if (!pagina->layout()) new QVBoxLayout(pagina);
        auto* p = new PainelEndereco(i, pagina);
        pagina->layout()->addWidget(p);
        paineis_[size_t(i)] = p;
        vigias_[size_t(i)] = new comum::VigiaAlteracoes(this);
        vigias_[size_t(i)]->vigiar(p);
        connect(p->btnGravar, &QPushButton::clicked, this, [this, i] { gravar(i); });
        connect(p->btnExcluir, &QPushButton::clicked, this, [this, i] { excluir(i); });
        connect(p->btnSair, &QPushButton::clicked, this, [this] {
            if (ctx_.sair) ctx_.sair();
        });
    }
}

void GrupoEnderecos::limpar()
{
    for (PainelEndereco* p : paineis_) {
        p->limpar();
        p->definirEnderecoID(0);
    }
    for (comum::VigiaAlteracoes* v : vigias_) v->esquecer();
}

bool GrupoEnderecos::alterado() const
{
    for (const comum::VigiaAlteracoes* v : vigias_)
        if (v->alterado()) return true;
    return false;
}

QList<DadosEndereco*> GrupoEnderecos::GravacaoComPessoa::linhas()
{
    QList<DadosEndereco*> l;
    for (DadosEndereco& d : dados) l << &d;
    return l;
}

bool GrupoEnderecos::prepararGravacaoComPessoa(GravacaoComPessoa& g)
{
    g = {};
    const long pessoa = ctx_.pessoa ? ctx_.pessoa() : 0;
    for (int i = 0; i < kQuantidadeEnderecos; ++i) {
        if (!vigias_[size_t(i)]->alterado() || !abaUtilizavel(i)) continue;
        PainelEndereco* p = painel(i);
        if (!p->consistir()) {
            abas_->setCurrentIndex(primeiraAba_ + i);
            return false;
        }
        g.abas << i;
        g.dados << p->dados(pessoa);
    }
    if (pessoa == kMatriz && !g.abas.isEmpty()) g.estadoAnterior = estadoDaEmpresa();
    return true;
}

void GrupoEnderecos::gravadasComPessoa(const GravacaoComPessoa& g)
{
    for (int k = 0; k < g.abas.size(); ++k) {
        const int i = g.abas[k];
        painel(i)->definirEnderecoID(g.dados[k].pessoaEnderecoID);
        painel(i)->btnExcluir->setEnabled(g.dados[k].pessoaID != kMatriz);
        vigias_[size_t(i)]->esquecer();
    }
    if (!g.abas.isEmpty() && g.dados.first().pessoaID == kMatriz)
        acompanharEstadoDaEmpresa(g.estadoAnterior, ctx_.permissao ? ctx_.permissao() : qint16(0));
}

void GrupoEnderecos::carregar()
{
    limpar();
    habilitarExcluir(false); // no tab holds an address now
    const long pessoa = ctx_.pessoa ? ctx_.pessoa() : 0;
    if (pessoa == 0) return;
    for (const DadosEndereco& d : lerEnderecos(pessoa)) {
        if (d.tipoEnderecoID < 1 || d.tipoEnderecoID > kQuantidadeEnderecos) continue;
        PainelEndereco* p = painel(d.tipoEnderecoID - 1);
        p->preencher(d);
        p->btnExcluir->setEnabled(true);
    }
    if (pessoa == kMatriz) habilitarExcluir(false);
    for (comum::VigiaAlteracoes* v : vigias_) v->esquecer();
}

void GrupoEnderecos::habilitarGravar(bool habilitar)
{
    for (PainelEndereco* p : paineis_) p->btnGravar->setEnabled(habilitar);
}

void GrupoEnderecos::habilitarExcluir(bool habilitar)
{
    for (PainelEndereco* p : paineis_) p->btnExcluir->setEnabled(habilitar);
}

bool GrupoEnderecos::abaUtilizavel(int i) const
{
    if (i == kEnderecoResidencial - 1 && !(ctx_.pessoaFisica && ctx_.pessoaFisica())) return false;
    return abas_->isTabEnabled(primeiraAba_ + i);
}

void GrupoEnderecos::gravar(int i)
{
    const long pessoa = ctx_.pessoa ? ctx_.pessoa() : 0;
    if (pessoa == 0) return; // an address needs a stored party
    const qint16 permissao = ctx_.permissao ? ctx_.permissao() : qint16(0);
    ui::CursorOcupado cursor;
    PainelEndereco* p = painel(i);
    if (!p->consistir()) return;
    // The registration is judged by the commercial address's state, whichever tab saves.
    if (inscricaoEstadualDuvidosa(p->paisEscolhido(), pessoa, ufComercial())) {
        ui::dialogos().beep();
        // Going on with a bad registration is the exception: Enter answers no.
        if (!perguntar(QStringLiteral("Incrição Estadual está invalida. Deseja continuar assim mesmo?"),
                       ui::Icone::Exclamacao, 2))
            return;
    }
    if (!perguntar(QStringLiteral("Confirma a gravação ?"))) return;
    const long estadoAnterior = pessoa == kMatriz ? estadoDaEmpresa() : 0;
    DadosEndereco d = p->dados(pessoa);
    if (gravarEndereco(d, permissao) != kSqlExecutado) return; // the tab keeps its data
    p->definirEnderecoID(d.pessoaEnderecoID);
    p->btnExcluir->setEnabled(true);
    vigias_[size_t(i)]->esquecer();
    habilitarGravar(true);
    if (perguntar(QStringLiteral("Deseja gravar estas Informações para todos os outros Endereços desta Pessoa ?")))
        copiarParaOsOutros(i);
    if (pessoa == kMatriz) {
        habilitarExcluir(false);
        acompanharEstadoDaEmpresa(estadoAnterior, permissao);
    }
    p->txtLogradouro->setFocus();
}

// The interstate rates follow the head office's state; rates typed by hand are only
// replaced when the user says so.
void GrupoEnderecos::acompanharEstadoDaEmpresa(long estadoAnterior, qint16 permissao)
{
    const long estado = estadoDaEmpresa();
    if (estado == 0 || estado == estadoAnterior) return;
    if (aliquotasDigitadasAMao(estadoAnterior)
        && !perguntar(QStringLiteral("Há alíquotas de ICMS dos estados digitadas à mão. Deseja substituí-las pelas "
                                     "alíquotas interestaduais do estado da empresa?"),
                      ui::Icone::Pergunta, 2))
        return;
    comum::mostrarResultado(preencherAliquotasInterestaduais(estado, permissao));
}

void GrupoEnderecos::copiarParaOsOutros(int origem)
{
    const long pessoa = ctx_.pessoa();
    const qint16 permissao = ctx_.permissao ? ctx_.permissao() : qint16(0);
    QList<PainelEndereco*> destinos;
    for (int j = 0; j < kQuantidadeEnderecos; ++j)
        if (j != origem && abaUtilizavel(j)) destinos << painel(j);
    if (destinos.isEmpty()) return;
    QList<DadosEndereco> dados;
    for (PainelEndereco* p : destinos) {
        p->copiarDe(*painel(origem));
        p->btnExcluir->setEnabled(true);
        dados << p->dados(pessoa);
    }
    QList<DadosEndereco*> linhas;
    for (DadosEndereco& d : dados) linhas << &d;
    const comum::Resultado r = gravarEnderecos(linhas, permissao);
    for (int k = 0; k < destinos.size(); ++k) {
        destinos[k]->definirEnderecoID(dados[k].pessoaEnderecoID);
        if (!r.ok) destinos[k]->btnExcluir->setEnabled(dados[k].pessoaEnderecoID != 0);
        if (r.ok) vigias_[size_t(destinos[k]->indice())]->esquecer();
    }
    // The statements that ran before the failure left their success text.
    comum::mostrarResultado(r);
}

void GrupoEnderecos::excluir(int i)
{
    PainelEndereco* p = painel(i);
    const long pessoa = ctx_.pessoa ? ctx_.pessoa() : 0;
    if (p->enderecoID() == 0 || pessoa == kMatriz) return;
    ui::CursorOcupado cursor;
    if (ctx_.permitirExclusaoUnidade && !ctx_.permitirExclusaoUnidade()) {
        ui::dialogos().mensagem(QStringLiteral("Esta exclusão não pode ser efetuada, pois existem registros "
                                               "relacionados a esta Unidade Operacional."),
                                ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        return;
    }
    if (!perguntar(QStringLiteral("Confirma a exclusão ?"))) return;
    if (excluirEndereco(p->enderecoID(), ctx_.permissao ? ctx_.permissao() : qint16(0)) != kSqlExecutado) return;
    p->limpar();
    vigias_[size_t(i)]->esquecer();
    p->txtLogradouro->setFocus();
    p->definirEnderecoID(0);
    p->btnExcluir->setEnabled(false);
}

} // namespace pessoas
