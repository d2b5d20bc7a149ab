# Chapter 9 — Not Yet. Early autumn; a book offer from the city, Pip goes home, and two runners on the cliff path.

chapter 9
  title Not Yet || 还不行
  main Mina
  dress initbg=Room_Chapter3 tilebg=Tile_Chapter3 clothing=Clothing_3 makeup=Makeup_3 body=Doll_Chapter3 slots=Hair:1,Dress:1,Shoes:1,Accessory:1,WashFace:1,Makeup:1,Wink:1
  reward Currency_002=1050 Currency_003=140
  start C9_Start
  end C9_End

scene C9_Start phone
  lock 6:05|Monday, 7 September || 6:05|9月7日 星期一
  notify Weather: Fair this week. Light westerlies. First frost expected late October. || 本周晴好，西风微弱。预计十月下旬初霜。
  notify Wren: Phase four starts today. 11,206 tiles. 84 days. You're all going to be magnificent. || 第四阶段今天开始。11206片，84天。你们都会非常了不起。
  notify Wren: Sorry. Corala borrowed my phone. Phase four starts today. That is all. || 抱歉，刚才是珂拉借了我的手机。第四阶段今天开始。就这样。
  button Get up || 起床

# --- Quest 1: telling nobody ------------------------------------------------------------------

quest C9Q1 cost=360 icon=Quest_Tile
  name Square One, Again || 又从第一格开始
  chain C9Q1_Wall C9Q1_Think

scene C9Q1_Wall chat
  bg Bg_Scaffold
  Wren.Stern <: Square one. The lighthouse. Old tiles where they were, new tiles in the gaps. Mina, your map. || 第一格，灯塔。老瓷片放回原位，新瓷片补空缺。米娜，你的图。
  me >: Here. Row one, tile one: a piece of Medo's wedding-present teapot that he says he never owned. || 给。第一行第一片：老梅那只结婚礼物茶壶的碎片——虽然他说自己从来没有过这只茶壶。
  Medo.Grumpy <: Because I never got married. It was a hopeful teapot. Pass the grout. || 因为我就没结成婚。那是一只怀着希望的茶壶。把勾缝剂递过来。
  Corala.Worried <: Mina, you've gone quiet. You've been quiet since the first of September. You're never quiet. I'm worried. || 米娜，你怎么不说话了？从九月一号开始你就不怎么说话了。你从来不这样的。我有点担心。
  me >: I'm fine. Just counting tiles. || 我没事。就是在数瓷片。

scene C9Q1_Think say
  say: I haven't told anyone about the book. Not Corala, not Tavin, not Odile. If I say it out loud, I'll have to choose. || 绘本的事，我谁也没说。没告诉珂拉，没告诉塔文，也没告诉姑婆。一旦说出口，我就得做选择了。
  say: That's a very Odile thing to do. I know. || 这很像姑婆会干的事。我知道。

# --- Quest 2: Tavin (after quest 1, parallel with quest 3) ---------------------------------------

quest C9Q2 cost=360 icon=Quest_Boat after=C9Q1
  name Telling Tavin || 告诉塔文
  chain C9Q2_Pier

scene C9Q2_Pier chat
  bg Bg_Pier
  narr: Gull Island, the lighthouse pier, the last warm evening of the year. Dottie rocks at her rope like she's listening. || 鸥岛灯塔码头，今年最后一个暖和的傍晚。多蒂号系在缆绳上轻轻摇晃，像在偷听。
  me >: Tavin. A publisher wants me to draw a book. About the wall. In the city. October to December. || 塔文，有家出版社想请我画一本书，讲这面墙的。在城里画，十月到十二月。
  Tavin.Calm <: That's wonderful. That's — Mina, that's your name on a book. || 太好了。这是……米娜，那是你的名字印在书上啊。
  me >: It's the whole rebuild. I'd miss the whole rebuild. || 可那是整个重建的时候。我会错过整个重建。
  Tavin.Shy <: I'd photograph it. Every day. You could draw it from the photographs. And then come back. If you — if you wanted to come back. || 我会拍下来。每天都拍。你可以照着照片画，然后再回来。如果你……如果你想回来的话。
  option "Of course I'd come back." || “我当然会回来。”
    me >: Of course I'd come back. I'm not leaving. It's three months. || 我当然会回来。我又不是走了。就三个月。
    Tavin.Calm <: Then it's easy. Then it's just a very long weekend. With a book at the end. || 那就简单了。就当是一个特别长的周末，最后还能出一本书。
    me >: Then why does it feel like the 8:52 going the wrong way? || 那为什么我感觉像坐上了反方向的八点五十二？
  option "What do you want me to do?" || “你希望我怎么做？”
    me >: What do you want me to do? Honestly. || 你希望我怎么做？说实话。
    Tavin.Shy <: Honestly? I want you to stay and I want you to have the book. I can't have both for you. You have to. || 说实话？我希望你留下，也希望你能出这本书。我没法替你两样都要，得你自己来。
    me >: That's a very annoying, very good answer. || 这个回答真烦人，也真好。
  join

# --- Quest 3: Odile's secret (after quest 1, parallel with quest 2) -----------------------------

quest C9Q3 cost=370 icon=Quest_Letter after=C9Q1
  name The Red Circle || 红圈
  chain C9Q3_Odile

scene C9Q3_Odile chat
  bg Bg_CupOpen
  Odile.Wistful <: Darling. Sit. I'm going to tell you something and you're going to not tell Medo. || 亲爱的，坐。我要跟你说件事，你不许告诉老梅。
  me >: You're sailing again. The red circle on the chart. || 您又要出海了。海图上那个红圈。
  Odile.Merry <: You looked! Of course you looked, you're family. November. After Lantern Night. The trade winds don't wait for old women. || 你偷看了！当然会偷看，谁让你是我家的孩子。十一月，灯笼夜之后。信风可不等老太太。
  me >: And the letter? The "yes"? || 那封信呢？那个“好”呢？
  Odile.Wistful <: It's still "not yet". It's been "not yet" for forty-six years. It's very comfortable in there. || 还是“还不行”。已经“还不行”了四十六年了。待在里面挺舒服的。
  me >: I have something to tell you too. There's a book, in the city. Three months. || 我也有件事要跟您说。城里有本书要画，三个月。
  Odile.Wistful <: Oh, darling. Look at us. Two women at one counter, both with one foot out of the door. || 哎呀，亲爱的。瞧瞧我们俩。两个女人守着一张柜台，都有一只脚已经迈出门了。

# --- Quest 4: autumn clothes (after quest 2) ----------------------------------------------------

quest C9Q4 cost=370 icon=Quest_Leaf after=C9Q2
  name The Last Warm Week || 最后一个暖和的星期
  chain C9Q4_Corala C9Q4_Dress C9Q4_Scarf

scene C9Q4_Corala chat
  bg Bg_Square
  Corala.Happy <: The wind's changed, but the sun hasn't heard yet! One last warm week! Everyone out in summer things before it's too late! || 风向变了，可太阳还没收到通知！最后一个暖和的星期！趁还来得及，大家都把夏天的衣服穿出来！
  me >: Corala, do you ever worry about anything? || 珂拉，你有什么事会担心吗？
  Corala.Worried <: All the time. I worry you'll go. I've worried about it since the station. I just do it with glitter on. || 一直都在担心啊。我担心你会走。从车站那天起就担心了。只不过我担心的时候也撒着亮片。
  Corala.Happy <: Anyway! Odile's trunk! The summer things are on the left! I've been through it. Obviously. || 不说这个了！姑婆的箱子！夏天的衣服在左边！我早翻过了。那还用说。

scene C9Q4_Dress choose Dress|2$3$4

scene C9Q4_Scarf replace Accessory|3

# --- Quest 5: the test panel (after quest 3) ----------------------------------------------------

quest C9Q5 cost=380 icon=Quest_Tile after=C9Q3
  name The First Square Back || 贴回的第一格
  chain C9Q5_Lighthouse

scene C9Q5_Lighthouse chat
  bg Bg_Scaffold
  narr: Square one goes back on the new wall in eleven days. Old tiles, new tiles, and one yellow tile from the first firing for the lamp. || 十一天后，第一格贴回了新墙：老瓷片、新瓷片，还有一片第一窑烧出的黄瓷片，当作灯塔的灯。
  Wren.Amused <: It's level. It's exactly level. I've checked it eleven times. Once for every day. || 平的。分毫不差的平。我查了十一遍，一天一遍。
  Pip.Cheeky <: Can I put the last tile in? The lamp? Please? I've been very good for nearly an hour. || 最后一片能让我贴吗？灯那一片？求你了。我已经乖了快一个钟头了。
  me >: Go on. Press it in gently. Count to ten. || 去吧。轻轻按进去，数到十。
  Pip.Cheeky <: One-two-three-four-five-six-seven-eight-nine-ten. Done. || 一二三四五六七八九十。好了。
  Wren.Stern <: We'll redo that one. || 这片我们重贴一下。

# --- Quest 6: Pip goes home (after quests 4 and 5) ---------------------------------------------

quest C9Q6 cost=390 icon=Quest_Key after=C9Q4|C9Q5
  name The Last Day of the Holidays || 暑假的最后一天
  chain C9Q6_Station C9Q6_Notebook

scene C9Q6_Station chat
  bg Bg_Harbour
  Pip.Teary <: I'm not crying. It's the wind. The wind's very strong today. || 我没哭。是风太大了。今天风特别大。
  me >: It's very strong. I've got some in my eyes too. || 是特别大。我眼睛里也进风了。
  Pip.Teary <: Will you finish the wall without me? || 你会不会不等我就把墙拼完了？
  option Promise to leave her a square || 答应给她留一格
    me >: I'll leave you a square. One empty square, for you, for next summer. You have to come back and do it. || 我给你留一格。空着的一格，留给你，明年夏天。你得回来把它拼上。
    Pip.Cheeky <: A whole square? For me? I'm writing that down. In pen. You can't take pen back. || 一整格？给我的？我要记下来，用钢笔写。钢笔写了就不能反悔。
  option Promise to send photos || 答应每天发照片
    me >: Tavin will send you a photo every day. You'll see every tile go in. || 塔文每天给你发一张照片。每一片贴上去你都能看到。
    Pip.Teary <: Photos aren't the same as hands. But okay. Tell him to get the light right. He'll know what I mean. || 照片跟亲手贴不一样。不过好吧。告诉他光线要拍对。他知道我什么意思。
  join
  narr: The train pulls out. A small hand waves a yellow bucket out of the window until the line bends out of sight. || 火车开动了。一只小手伸出车窗，挥着那只黄桶，直到铁轨拐弯，再也看不见。
  me >: See you next summer, Pip. Bring the bucket. || 明年夏天见，小豆。记得带上桶。

scene C9Q6_Notebook say
  say: Pip left her notebook on the counter. On the last page: "Question 100. Will the tile lady be here next summer?" || 小豆把本子落在了柜台上。最后一页写着：“第一百个问题：明年夏天，拼瓷片的阿姨还在吗？”
  say: There's a box to tick. She's drawn it very carefully. It's empty. || 下面有个框，等着打勾。她画得特别认真。框还空着。

# --- Quest 7: Medo knows (after quest 6, parallel with quest 8's first half) ---------------------

quest C9Q7 cost=400 icon=Quest_Teapot after=C9Q6
  name Medo Knows || 老梅都知道
  chain C9Q7_Shed

scene C9Q7_Shed chat
  bg Bg_NetShed
  Medo.Grumpy <: She's got charts under the teapot. Red pencil. Trade winds. You think I don't know a chart when I see one? || 她茶壶底下压着海图，红铅笔画的圈，信风航线。你以为我看不出那是海图？
  me >: She asked me not to tell you. || 她让我别告诉您。
  Medo.Smile <: She always asks somebody not to tell me. That's how I always know. || 她每次都让别人别告诉我。所以我每次都知道。
  Medo.Grumpy <: And you. You've got a city look on you. Since September. Like a gull on a roof, facing inland. || 还有你。从九月起，你脸上就带着一股城里相。像屋顶上的海鸥，脸朝着内陆。
  me >: There's a book. Three months. I'd miss the wall. || 有本书要画，三个月。我会错过这面墙。
  Medo.Smile <: Then listen to an old man who stayed. Staying isn't the same as not going. And going isn't the same as leaving. Took me forty years to work out the difference. || 那就听听我这个留下来的老头子说。留下，不等于哪儿也不去；走，也不等于离开。这个区别，我琢磨了四十年。

# --- Quest 8: two runners (after quest 7) -------------------------------------------------------

quest C9Q8 cost=400 icon=Quest_Flower after=C9Q7
  name Two Runners || 两个爱跑的人
  chain C9Q8_Cliff C9Q8_Makeup C9Q8_Reveal C9Q8_Answer

scene C9Q8_Cliff chat
  bg Bg_Clifftop
  narr: The cliff path again. The sea pinks are long gone; the heather has come instead, purple all the way to the edge. || 又是崖顶小路。海石竹早就谢了，换成了石楠花，紫色一直铺到崖边。
  Odile.Wistful <: You've decided something. You've got your decided face on. It's my face. I've had it for years. || 你拿定主意了。你脸上就是“拿定主意”的表情。这表情是我的，我在脸上挂了好多年了。
  me >: I'm going to the city. For three days, not three months. I'll meet them, and I'll ask to draw it here. And if they say no, then it's no. || 我要去城里。去三天，不是三个月。我去见他们，请他们让我在这儿画。如果他们说不行，那就不行。
  Odile.Merry <: Three days! Darling, that's practically a cup of tea. || 三天！亲爱的，那简直就是喝杯茶的工夫。
  me >: And you? || 那您呢？
  Odile.Wistful <: Me? I'm going to go and think about forty-six years of "not yet". Somewhere with a view. This is a good view. || 我？我要去好好想想那四十六年的“还不行”。找个风景好的地方想。这儿风景就不错。

scene C9Q8_Makeup choose Makeup|1$2$3

scene C9Q8_Reveal reveal

scene C9Q8_Answer phone
  header Boss: Inkwell Studio · online || 墨池工作室 · 在线
  me >: Hedda. I'll come up for three days and meet them. But I want to draw it here. The book is about this wall. It should be drawn next to it. || 赫达，我上去三天，见见他们。但我想在这儿画。这本书讲的是这面墙，就该在墙边上画。
  Boss <: They'll say no. They always say no. || 他们会说不行的。他们总是说不行。
  Boss <: …Bring the photos of the wall. The one with the kiln. And bring whatever you're bringing instead of complaints about rain. It works on people. || ……把墙的照片带上。有窑的那张。还有，把你那股不再抱怨下雨的劲儿也带上。这招对人管用。
  button Book the 8:52 || 订八点五十二的车票

scene C9_End chat
  narr: That night, Mina ticks nothing in Pip's notebook. But she writes a small word next to the box, in pencil, so it can be fixed if it's wrong. || 那天夜里，米娜没有在小豆的本子上打勾。但她在框旁边写了几个小小的字，用铅笔写的，要是错了还能改。
  bg Bg_CupOpen
  me >: "Trying." || “努力中。”
