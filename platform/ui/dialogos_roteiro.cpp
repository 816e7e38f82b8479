#include "platform/ui/dialogos_roteiro.h"

#include "platform/ui/guarda_transacao.h"

#include <stdexcept>

namespace ui {

namespace {

QString nomeIcone(Icone i)
{
    switch (i) {
    case Icone::Nenhum: return QStringLiteral("Nenhum");
    case Icone::Critico: return QStringLiteral("Critico");
    case Icone::Pergunta: return QStringLiteral("Pergunta");
    case Icone::Exclamacao: return QStringLiteral("Exclamacao");
    case Icone::Informacao: return QStringLiteral("Informacao");
    }
    return {};
}

QString nomeBotoes(Botoes b)
{
    switch (b) {
    case Botoes::Ok: return QStringLiteral("Ok");
    case Botoes::OkCancelar: return QStringLiteral("OkCancelar");
    case Botoes::AbortarRepetirIgnorar: return QStringLiteral("AbortarRepetirIgnorar");
    case Botoes::SimNaoCancelar: return QStringLiteral("SimNaoCancelar");
    case Botoes::SimNao: return QStringLiteral("SimNao");
    case Botoes::RepetirCancelar: return QStringLiteral("RepetirCancelar");
    }
    return {};
}

QString visivel(const QString& s)
{
    QString t = s;
    t.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    t.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// QDialog::Rejected, the answer of a modal form nobody drove.
constexpr int kRejeitado = 0;

ApoioTelasRoteiro& apoioTelas()
{
    static ApoioTelasRoteiro apoio;
    return apoio;
}

// The answer least likely to change anything, for a prompt the script did not expect.
Resposta respostaSegura(Botoes b)
{
    switch (b) {
    case Botoes::Ok: return Resposta::Ok;
    case Botoes::OkCancelar:
    case Botoes::SimNaoCancelar:
    case Botoes::RepetirCancelar: return Resposta::Cancelar;
    case Botoes::AbortarRepetirIgnorar: return Resposta::Abortar;
    case Botoes::SimNao: return Resposta::Nao;
    }
    return Resposta::Ok;
}

} // namespace

QString nomeTipoAviso(TipoAviso tipo)
{
    switch (tipo) {
    case TipoAviso::Mensagem: return QStringLiteral("mensagem");
    case TipoAviso::Entrada: return QStringLiteral("entrada");
    case TipoAviso::ArquivoAbrir: return QStringLiteral("arquivo a abrir");
    case TipoAviso::ArquivoSalvar: return QStringLiteral("arquivo a salvar");
    case TipoAviso::Pasta: return QStringLiteral("pasta");
    case TipoAviso::Modal: return QStringLiteral("janela modal");
    case TipoAviso::Impressora: return QStringLiteral("escolha de impressora");
    case TipoAviso::Visualizacao: return QStringLiteral("visualizacao de impressao");
    }
    return {};
}

QString Aviso::descricao() const
{
    QString d = nomeTipoAviso(tipo) + QLatin1Char(' ') + visivel(texto);
    if (!titulo.isEmpty())
        d += QStringLiteral(" titulo=") + visivel(titulo);
    if (tipo == TipoAviso::Mensagem)
        d += QStringLiteral(" icone=") + nomeIcone(icone) + QStringLiteral(" botoes=") + nomeBotoes(botoes);
    return d;
}

QString Esperado::descricao() const
{
    QString d = nomeTipoAviso(tipo);
    if (texto)
        d += (textoParcial ? QStringLiteral(" contendo ") : QStringLiteral(" ")) + visivel(*texto);
    else
        d += QStringLiteral(" (qualquer texto)");
    if (titulo)
        d += QStringLiteral(" titulo=") + visivel(*titulo);
    if (icone)
        d += QStringLiteral(" icone=") + nomeIcone(*icone);
    if (botoes)
        d += QStringLiteral(" botoes=") + nomeBotoes(*botoes);
    return d;
}

DialogosRoteiro::DialogosRoteiro(AoFalhar aoFalhar) : aoFalhar_(std::move(aoFalhar)) {}

Esperado& DialogosRoteiro::acrescentar(Esperado e)
{
    esperados_.push_back(std::move(e));
    return esperados_.back(); // deque keeps references to its elements on push_back
}

Esperado& DialogosRoteiro::esperarMensagem(const QString& texto, Resposta resposta)
{
    Esperado e;
    e.texto = texto;
    e.resposta = resposta;
    return acrescentar(std::move(e));
}

Esperado& DialogosRoteiro::esperarMensagemContendo(const QString& trecho, Resposta resposta)
{
    Esperado e;
    e.texto = trecho;
    e.textoParcial = true;
    e.resposta = resposta;
    return acrescentar(std::move(e));
}

Esperado& DialogosRoteiro::esperarQualquerMensagem(Resposta resposta)
{
    Esperado e;
    e.resposta = resposta;
    return acrescentar(std::move(e));
}

Esperado& DialogosRoteiro::esperarEntrada(std::optional<QString> resposta, const QString& pergunta)
{
    Esperado e;
    e.tipo = TipoAviso::Entrada;
    if (!pergunta.isEmpty())
        e.texto = pergunta;
    e.textoResposta = std::move(resposta);
    return acrescentar(std::move(e));
}

Esperado& DialogosRoteiro::esperarArquivoAbrir(const QString& caminho)
{
    Esperado e;
    e.tipo = TipoAviso::ArquivoAbrir;
    e.textoResposta = caminho;
    return acrescentar(std::move(e));
}

Esperado& DialogosRoteiro::esperarArquivoSalvar(const QString& caminho)
{
    Esperado e;
    e.tipo = TipoAviso::ArquivoSalvar;
    e.textoResposta = caminho;
    return acrescentar(std::move(e));
}

Esperado& DialogosRoteiro::esperarPasta(const QString& caminho)
{
    Esperado e;
    e.tipo = TipoAviso::Pasta;
    e.textoResposta = caminho;
    return acrescentar(std::move(e));
}

Esperado& DialogosRoteiro::esperarModal(std::function<int(QDialog&)> conduzir,
                                        const QString& nomeJanela)
{
    Esperado e;
    e.tipo = TipoAviso::Modal;
    if (!nomeJanela.isEmpty())
        e.texto = nomeJanela;
    e.conduzirModal = std::move(conduzir);
    return acrescentar(std::move(e));
}

Esperado& DialogosRoteiro::esperarImpressora(bool confirmar)
{
    Esperado e;
    e.tipo = TipoAviso::Impressora;
    e.confirmar = confirmar;
    return acrescentar(std::move(e));
}

Esperado& DialogosRoteiro::esperarVisualizacao(bool imprimir, const QString& arquivoPdf)
{
    Esperado e;
    e.tipo = TipoAviso::Visualizacao;
    e.confirmar = imprimir;
    e.arquivoPdf = arquivoPdf;
    return acrescentar(std::move(e));
}

QStringList DialogosRoteiro::textosMensagens() const
{
    QStringList r;
    for (const Aviso& a : avisos_)
        if (a.tipo == TipoAviso::Mensagem)
            r << a.texto;
    return r;
}

std::optional<Aviso> DialogosRoteiro::ultimoAviso() const
{
    if (avisos_.isEmpty())
        return std::nullopt;
    return avisos_.last();
}

void DialogosRoteiro::verificarConsumido()
{
    std::deque<Esperado> sobra;
    sobra.swap(esperados_);
    for (const Esperado& e : sobra)
        falhar(QStringLiteral("Aviso esperado que nao veio: ") + e.descricao());
}

void DialogosRoteiro::limpar()
{
    esperados_.clear();
    avisos_.clear();
    beeps_ = 0;
}

void DialogosRoteiro::falhar(const QString& motivo)
{
    if (aoFalhar_)
        aoFalhar_(motivo);
    else
        throw std::logic_error(motivo.toStdString());
}

std::optional<Esperado> DialogosRoteiro::receber(const Aviso& aviso)
{
    avisos_.append(aviso);
    if (transacaoDeGravacaoAberta()) falhar(textoAvisoEmTransacao(aviso.descricao()));
    if (esperados_.empty()) {
        falhar(QStringLiteral("Aviso inesperado: ") + aviso.descricao());
        return std::nullopt;
    }
    Esperado e = std::move(esperados_.front());
    esperados_.pop_front();

    bool confere = e.tipo == aviso.tipo;
    if (confere && e.texto)
        confere = e.textoParcial ? aviso.texto.contains(*e.texto) : aviso.texto == *e.texto;
    if (confere && e.titulo)
        confere = aviso.titulo == *e.titulo;
    if (confere && e.icone)
        confere = aviso.icone == *e.icone;
    if (confere && e.botoes)
        confere = aviso.botoes == *e.botoes;
    if (!confere) {
        falhar(QStringLiteral("Aviso diferente do esperado.\n  veio:     ") + aviso.descricao() + QStringLiteral("\n  esperado: ") + e.descricao());
        return std::nullopt;
    }
    return e;
}

Resposta DialogosRoteiro::mensagem(const QString& texto, Botoes botoes, Icone icone,
                                   const QString& titulo, int botaoPadrao)
{
    Aviso a;
    a.tipo = TipoAviso::Mensagem;
    a.texto = texto;
    a.titulo = titulo;
    a.icone = icone;
    a.botoes = botoes;
    a.botaoPadrao = botaoPadrao;
    const std::optional<Esperado> e = receber(a);
    return e ? e->resposta : respostaSegura(botoes);
}

std::optional<QString> DialogosRoteiro::entrada(const QString& pergunta, const QString& titulo,
                                                const QString& padrao)
{
    Aviso a;
    a.tipo = TipoAviso::Entrada;
    a.texto = pergunta;
    a.titulo = titulo;
    a.padrao = padrao;
    const std::optional<Esperado> e = receber(a);
    return e ? e->textoResposta : std::nullopt;
}

QString DialogosRoteiro::escolherArquivoAbrir(const QString& titulo, const QString& pasta,
                                              const QString& filtro)
{
    Aviso a;
    a.tipo = TipoAviso::ArquivoAbrir;
    a.titulo = titulo;
    a.pasta = pasta;
    a.filtro = filtro;
    const std::optional<Esperado> e = receber(a);
    return e ? e->textoResposta.value_or(QString()) : QString();
}

QString DialogosRoteiro::escolherArquivoSalvar(const QString& titulo, const QString& pasta,
                                               const QString& filtro)
{
    Aviso a;
    a.tipo = TipoAviso::ArquivoSalvar;
    a.titulo = titulo;
    a.pasta = pasta;
    a.filtro = filtro;
    const std::optional<Esperado> e = receber(a);
    return e ? e->textoResposta.value_or(QString()) : QString();
}

QString DialogosRoteiro::escolherPasta(const QString& titulo, const QString& pasta)
{
    Aviso a;
    a.tipo = TipoAviso::Pasta;
    a.titulo = titulo;
    a.pasta = pasta;
    const std::optional<Esperado> e = receber(a);
    return e ? e->textoResposta.value_or(QString()) : QString();
}

int DialogosRoteiro::exibirModal(QDialog& janela)
{
    Aviso a;
    a.tipo = TipoAviso::Modal;
    if (!apoioTelas().descreverJanela) {
        falhar(QStringLiteral("Janela modal num programa de teste sem o apoio de telas (tv_ui_teste)"));
        return kRejeitado;
    }
    apoioTelas().descreverJanela(janela, a.texto, a.titulo);
    const std::optional<Esperado> e = receber(a);
    if (!e || !e->conduzirModal)
        return kRejeitado;
    return e->conduzirModal(janela);
}

bool DialogosRoteiro::escolherImpressora(QPrinter&, const QString& titulo)
{
    Aviso a;
    a.tipo = TipoAviso::Impressora;
    a.titulo = titulo;
    const std::optional<Esperado> e = receber(a);
    return e && e->confirmar;
}

bool DialogosRoteiro::visualizarImpressao(QPrinter& impressora, const QString& titulo,
                                          const std::function<void(QPrinter&)>& desenhar)
{
    return visualizarPaginas(impressora, titulo, 0, {}, desenhar);
}

bool DialogosRoteiro::visualizarPaginas(QPrinter& impressora, const QString& titulo, int paginas,
                                        const std::function<QImage(int, double)>& pagina,
                                        const std::function<void(QPrinter&)>& desenhar)
{
    Aviso a;
    a.tipo = TipoAviso::Visualizacao;
    a.titulo = titulo;
    const std::optional<Esperado> e = receber(a);
    if (!e)
        return false;
    if (e->verPaginas) {
        if (!pagina) {
            falhar(QStringLiteral("Visualização sem páginas próprias: \"%1\"").arg(titulo));
            return false;
        }
        e->verPaginas(paginas, pagina);
    }
    if (!e->arquivoPdf.isEmpty() && desenhar) {
        if (!apoioTelas().imprimirEmPdf) {
            falhar(QStringLiteral("Visualização num programa de teste sem o apoio de telas (tv_ui_teste)"));
            return false;
        }
        apoioTelas().imprimirEmPdf(impressora, e->arquivoPdf);
        desenhar(impressora);
    }
    return e->confirmar;
}

void definirApoioTelasRoteiro(ApoioTelasRoteiro apoio) { apoioTelas() = std::move(apoio); }

} // namespace ui
